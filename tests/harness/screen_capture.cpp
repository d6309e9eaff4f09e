#include "harness/screen_capture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/cp437.h"
#include "platform/video_memory.h"

namespace harness {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string GoldenPath(const std::string& name) {
  const char* dir = std::getenv("ZENTCLOG_GOLDEN_DIR");
  return std::string(dir != nullptr ? dir : "tests/golden") + "/" + name + ".screen";
}

}  // namespace

std::string ScreenLine(int row) {
  std::string line;
  for (int c = 0; c < platform::ScreenColumns; ++c) {
    platform::AppendUtf8(line, platform::Cp437ToUnicode(platform::CellCharacter(platform::Video().Read(c, row - 1))));
  }
  return line;
}

std::string ScreenBytes(int column, int row, int count) {
  std::string bytes;
  for (int c = column - 1; c < column - 1 + count; ++c) {
    bytes += static_cast<char>(platform::CellCharacter(platform::Video().Read(c, row - 1)));
  }
  return bytes;
}

int AttributeAt(int column, int row) { return platform::CellAttribute(platform::Video().Read(column - 1, row - 1)); }

std::string ScreenDump() {
  std::string dump;
  for (int r = 1; r <= platform::ScreenRows; ++r) dump += ScreenLine(r) + "|\n";
  std::map<int, char> letters;
  std::string legend;
  for (int r = 0; r < platform::ScreenRows; ++r) {
    for (int c = 0; c < platform::ScreenColumns; ++c) {
      int attribute = platform::CellAttribute(platform::Video().Read(c, r));
      auto found = letters.find(attribute);
      if (found == letters.end()) {
        int index = static_cast<int>(letters.size());
        char letter = static_cast<char>(index < 26 ? 'A' + index : 'a' + (index - 26) % 26);
        found = letters.emplace(attribute, letter).first;
        char entry[8];
        std::snprintf(entry, sizeof entry, "%s%c=%02X", legend.empty() ? "" : " ", letter, attribute);
        legend += entry;
      }
      dump += found->second;
    }
    dump += '\n';
  }
  return dump + legend + "\n";
}

bool MatchesGolden(const std::string& name) {
  std::string actual = ScreenDump();
  std::string path = GoldenPath(name);
  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "no golden screen %s; run with UPDATE_GOLDEN=1 to write it:\n%s", path.c_str(),
                 actual.c_str());
    return false;
  }
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == actual) return true;
  auto want = Lines(expected.str());
  auto got = Lines(actual);
  std::fprintf(stderr, "--- %s\n+++ actual screen\n", path.c_str());
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string& a = i < want.size() ? want[i] : "";
    const std::string& b = i < got.size() ? got[i] : "";
    if (a != b) std::fprintf(stderr, "@@ line %zu\n-%s\n+%s\n", i + 1, a.c_str(), b.c_str());
  }
  return false;
}

}  // namespace harness
