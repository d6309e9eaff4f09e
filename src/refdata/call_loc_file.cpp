// CALL_LOC.DAT: one entry per line, CR LF, exactly as held in memory.
// Comment lines and the lines past the last slot are no entries, but they
// are the operator's: they go back into the file where they were.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "refdata/call_loc_database.h"
#include "refdata/call_loc_lines.h"
#include "screen/text_helpers.h"

namespace refdata {
namespace {

constexpr std::size_t UpperCased = 14;  // the BandSet byte keeps its value

struct CommentLine {
  uint16_t entriesBefore;  // written after this many entries
  std::string text;
};
std::vector<CommentLine> comments;
std::vector<std::string> unreadLines;

void AllocateSlots() {
  CallLocDatabase.assign(DbCapacity + 1, CallLocEntry{});
  DbLoaded = true;
}

std::string ReadWholeFile() {
  auto file = platform::RecordFile::Open(CallLocFileName, platform::RecordFile::Mode::ReadOnly);
  std::string bytes(file.Size(), '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  file.Close();
  return bytes;
}

bool IsComment(std::string_view line) { return !line.empty() && line.front() == ';'; }

}  // namespace

void LoadDatabase() {
  if (!platform::FileExists(CallLocFileName)) {
    platform::RecordFile::Open(CallLocFileName, platform::RecordFile::Mode::ReadWriteCreate).Close();
    if (!DbLoaded) AllocateSlots();
    return;
  }
  std::string bytes = ReadWholeFile();
  AllocateSlots();
  DbCount = 0;
  comments.clear();
  unreadLines.clear();
  for (std::string& line : SplitCallLocLines(bytes)) {
    if (DbCount >= DbCapacity) {
      unreadLines.push_back(std::move(line));
    } else if (IsComment(line)) {
      comments.push_back({DbCount, std::move(line)});
    } else {
      std::string_view text = line;
      std::string entry = screen::UpperAscii(text.substr(0, std::min(text.size(), UpperCased)));
      if (text.size() > UpperCased) entry += text[UpperCased];
      CallLocDatabase[++DbCount] = entry;
    }
  }
}

void SaveDatabase() {
  if (!DbLoaded) return;
  auto file = platform::ReplacementFile::Create(CallLocFileName);
  std::size_t next = 0;  // the next comment line to write
  for (uint16_t i = 1; i <= DbCount; ++i) {
    for (; next < comments.size() && comments[next].entriesBefore < i; ++next) file.WriteLine(comments[next].text);
    // An entry deleted with Ctrl-X begins with ";" and stays out.
    if (!IsComment(CallLocDatabase[i].View())) file.WriteLine(CallLocDatabase[i].View());
  }
  for (; next < comments.size(); ++next) file.WriteLine(comments[next].text);
  for (const auto& line : unreadLines) file.WriteLine(line);
  file.Commit();
}

void ReleaseDatabase() {
  CallLocDatabase.clear();
  CallLocDatabase.shrink_to_fit();
  DbLoaded = false;
  DbCount = 0;
  comments.clear();
  unreadLines.clear();
}

}  // namespace refdata
