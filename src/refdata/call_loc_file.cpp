// CALL_LOC.DAT: one entry per line, CR LF, exactly as held in memory.
// Comment lines, the text of a line after its 15 characters and the lines
// past the last slot are no entries, but they are the operator's: they go
// back into the file where they were.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "platform/notices.h"
#include "refdata/call_loc_ages.h"
#include "refdata/call_loc_database.h"
#include "refdata/call_loc_lines.h"
#include "screen/text_helpers.h"

namespace refdata {
namespace {

struct CommentLine {
  uint16_t entriesBefore;  // written after this many entries
  std::string text;
};
std::vector<CommentLine> comments;
// What the line of an entry held after its 15 characters, by slot.
std::map<uint16_t, std::string> lineTails;
// The lines past the last slot, as one block of the file's bytes: a large
// file costs its bytes, not a string for each of its lines.
std::string unreadLines;
// What CALL_LOC.DAT and CALL_LOC.WKD held when they were last loaded (a
// digest of their bytes), to tell whether another program changed them.
std::size_t loadedDigest = 0;

std::size_t DigestOfDatabaseFiles() {
  auto digestOf = [](std::string_view name) {
    return platform::FileExists(name) ? std::hash<std::string>{}(platform::ReadWholeFile(name)) : 0;
  };
  return digestOf(CallLocFileName) * 31 + digestOf(CallLocAgesName);
}

void AllocateSlots() {
  CallLocDatabase.assign(DbCapacity + 1, CallLocEntry{});
  DbLoaded = true;
}

bool IsComment(std::string_view line) { return !line.empty() && line.front() == ';'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

void ForgetLines() {
  comments.clear();
  lineTails.clear();
  unreadLines.clear();
  unreadLines.shrink_to_fit();
}

void WriteEntry(platform::ReplacementFile& file, uint16_t slot) {
  auto tail = lineTails.find(slot);
  std::string line;
  AppendCallLocLine(line, CallLocDatabase[slot].View(), tail == lineTails.end() ? std::string_view{} : tail->second);
  file.Write(line);
}

}  // namespace

void CreateMissingDatabaseFile() {
  if (platform::FileExists(CallLocFileName)) return;
  // An empty database for a new contest directory; one that cannot be
  // made now is made by the first save.
  if (auto failure = platform::TryFileOperation([](platform::FileWrites& writes) { writes.Open(CallLocFileName).Close(); })) {
    platform::PostNotice("Not created - " + failure->Text());
  }
}

void LoadDatabaseAtStart() {
  loadedDigest = DigestOfDatabaseFiles();
  if (!platform::FileExists(CallLocFileName)) {
    if (!DbLoaded) AllocateSlots();
    return;
  }
  LoadDatabase();
}

bool DatabaseChangedSinceStart() { return DigestOfDatabaseFiles() != loadedDigest; }

void LoadDatabase() {
  std::string agesError;
  (void)ReadEntryAges(WorkedAges, agesError);  // what cannot be read is not known
  if (!platform::FileExists(CallLocFileName)) {
    CreateMissingDatabaseFile();
    if (!DbLoaded) AllocateSlots();
    return;
  }
  std::string bytes = platform::ReadWholeFile(CallLocFileName);
  AllocateSlots();
  DbCount = 0;
  ForgetLines();
  platform::TextLines lines = CallLocLines(bytes);
  for (std::string_view line; DbCount < DbCapacity && lines.Next(line);) {
    if (IsComment(line)) {
      comments.push_back({DbCount, std::string(line)});
      continue;
    }
    std::string entry = screen::UpperAscii(line.substr(0, BandSetIndex));
    if (line.size() > BandSetIndex) entry += line[BandSetIndex];
    CallLocDatabase[++DbCount] = entry;
    if (line.size() > EntryLength) lineTails[DbCount] = line.substr(EntryLength);
  }
  // The file's own buffer becomes the block, so that no second copy of it
  // is ever made.
  std::size_t restSize = lines.Rest().size();
  if (restSize == 0) return;
  bytes.erase(0, lines.Position());
  bytes.resize(restSize);
  unreadLines = std::move(bytes);
}

void SaveDatabase(platform::FileWrites& writes) {
  if (!DbLoaded) return;
  auto file = writes.Replace(CallLocFileName);
  std::size_t next = 0;  // the next comment line to write
  for (uint16_t i = 1; i <= DbCount; ++i) {
    for (; next < comments.size() && comments[next].entriesBefore < i; ++next) file.WriteLine(comments[next].text);
    // An entry deleted with Ctrl-X begins with ";" and stays out.
    if (!IsComment(CallLocDatabase[i].View())) WriteEntry(file, i);
  }
  for (; next < comments.size(); ++next) file.WriteLine(comments[next].text);
  file.Write(unreadLines);
  if (!unreadLines.empty() && !IsLineEnd(unreadLines.back())) file.Write("\r\n");
  file.Commit();
  // When the entries were worked goes beside them; without it the database
  // is whole, only an import then cannot tell which locator is the newest.
  std::string error;
  if (WorkedAges.empty() && !platform::FileExists(CallLocAgesName)) {
    AgesChanged = false;
  } else if (WriteEntryAges(WorkedAges, error)) {
    AgesChanged = false;
  } else {
    platform::PostNotice(error + "; when the entries were worked is not kept");
  }
}

void ForgetLineTail(uint16_t slot) { lineTails.erase(slot); }

void ReleaseDatabase() {
  CallLocDatabase.clear();
  CallLocDatabase.shrink_to_fit();
  DbLoaded = false;
  DbCount = 0;
  ForgetLines();
}

}  // namespace refdata
