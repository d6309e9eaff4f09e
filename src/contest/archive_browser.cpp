#include "contest/archive_browser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/text_output.h"
#include "screen/direct_output.h"
#include "screen/read_key_code.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"

namespace contest {
namespace {

constexpr int NamesPerRow = 5;
constexpr int ColumnSpacing = 14;
constexpr int MostNameRows = 11;
constexpr int RowsPerPage = 12;
constexpr std::size_t LongestStem = 8;
constexpr uint8_t NameAttr = 0x0E;

// The names to list: every entry of any kind but those starting with ".",
// each shown without its extension and never longer than a DOS name's stem.
std::vector<std::string> ContestNames(std::string_view pattern) {
  std::vector<std::string> names;
  platform::DirectorySearch search;
  for (bool found = search.FindFirst(pattern, platform::AttrAnyFile); found; found = search.FindNext()) {
    const std::string& name = search.Found().name;
    if (name.empty() || name.front() == '.') continue;
    std::string stem = name.substr(0, name.find('.'));
    names.push_back(stem.substr(0, LongestStem));
  }
  return names;
}

}  // namespace

int ShowArchive(int x1, int y1, int x2, std::string_view pattern, uint8_t titleAttr, uint8_t frameAttr) {
  std::vector<std::string> names = ContestNames(pattern);
  int count = static_cast<int>(names.size());
  int rows = std::min((count + NamesPerRow - 1) / NamesPerRow, MostNameRows);

  screen::OpenWindow(x1, y1, x2, y1 + rows + 2, " ARCHIVED CONTEST FILES ", titleAttr, frameAttr);
  platform::ClrScr();
  int column = 0;
  int row = 1;
  for (const std::string& name : names) {
    // A full page waits for a key before the next one starts.
    if (row > RowsPerPage) {
      (void)screen::ReadKeyCode();
      platform::ClrScr();
      row = 1;
    }
    screen::FastWrite(3 + ColumnSpacing * column, row, name, NameAttr);
    if (++column == NamesPerRow) {
      column = 0;
      ++row;
    }
  }

  uint64_t kilobytes = platform::DiskFree() / 1000;
  screen::FastWrite(2, rows + 1, screen::RealToText(static_cast<double>(kilobytes), 8) + " kB free",
                    static_cast<uint8_t>(frameAttr + 2));
  return y1 + rows + 3;
}

}  // namespace contest
