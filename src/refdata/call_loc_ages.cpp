#include "refdata/call_loc_ages.h"

#include <algorithm>
#include <vector>

#include "platform/side_files.h"
#include "platform/text_lines.h"
#include "refdata/call_loc_database.h"
#include "screen/text_helpers.h"

namespace refdata {
namespace {

constexpr std::size_t KeyLength = 14;
constexpr std::size_t TimeLength = 12;
constexpr std::size_t CallWidth = 8;
constexpr std::size_t LongestCall = 14;

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A call as the logs give it: printable ASCII without blanks.
bool IsWholeCall(std::string_view call) {
  return call.size() >= CallWidth && call.size() <= LongestCall &&
         std::all_of(call.begin(), call.end(), [](char c) { return c > ' ' && c <= '~'; });
}

std::string TimeText(int64_t time) {
  std::string digits = std::to_string(time);
  return std::string(TimeLength - std::min(TimeLength, digits.size()), '0') + digits;
}

}  // namespace

std::string EntryKey(std::string_view call, std::string_view locator) {
  return screen::UpperAscii(PadCall(call) + std::string(locator.substr(0, KeyLength - CallWidth)));
}

bool NoteWorked(EntryAges& ages, std::string_view key, int64_t time, std::string_view call) {
  EntryAge& age = ages[std::string(key)];
  bool changed = false;
  bool newest = time >= age.time;
  std::string whole = screen::UpperAscii(call);
  if (IsWholeCall(whole) && PadCall(whole) == key.substr(0, CallWidth) && (age.wholeCall.empty() || newest) &&
      age.wholeCall != whole) {
    age.wholeCall = whole;
    changed = true;
  }
  if (time > age.time) {
    age.time = time;
    changed = true;
  }
  return changed;
}

EntryAges ParseEntryAges(std::string_view bytes) {
  EntryAges ages;
  platform::TextLines lines(bytes);
  for (std::string_view line; lines.Next(line);) {
    if (line.size() < KeyLength + 1 + TimeLength || line[KeyLength] != ' ') continue;
    std::string_view time = line.substr(KeyLength + 1, TimeLength);
    std::string_view rest = line.substr(KeyLength + 1 + TimeLength);
    if (!AllDigits(time)) continue;
    std::string_view call;
    if (!rest.empty()) {
      if (rest.front() != ' ' || !IsWholeCall(rest.substr(1))) continue;
      call = rest.substr(1);
    }
    std::string key = screen::UpperAscii(line.substr(0, KeyLength));
    NoteWorked(ages, key, std::stoll(std::string(time)), call);
  }
  return ages;
}

std::string EntryAgesText(const EntryAges& ages) {
  std::vector<const std::pair<const std::string, EntryAge>*> known;
  for (const auto& entry : ages) {
    if (entry.second.time > 0 || !entry.second.wholeCall.empty()) known.push_back(&entry);
  }
  std::sort(known.begin(), known.end(), [](auto* a, auto* b) { return a->first < b->first; });
  std::string text;
  for (const auto* entry : known) {
    text += entry->first + " " + TimeText(entry->second.time);
    if (!entry->second.wholeCall.empty()) text += " " + entry->second.wholeCall;
    text += "\r\n";
  }
  return text;
}

bool ReadEntryAges(EntryAges& ages, std::string& error) {
  std::string bytes;
  if (!platform::ReadSideFile(CallLocAgesName, bytes, error)) return false;
  for (const auto& [key, age] : ParseEntryAges(bytes)) NoteWorked(ages, key, age.time, age.wholeCall);
  return true;
}

bool WriteEntryAges(const EntryAges& ages, std::string& error) {
  return platform::ReplaceSideFile(CallLocAgesName, EntryAgesText(ages), error);
}

int64_t ContactTime(const core::QsoRecord& record) {
  if (!core::StampIsPossible(record)) return 0;
  std::string_view date = record.Date.View();
  int yy = (date[4] - '0') * 10 + (date[5] - '0');
  std::string text = std::string(yy > 90 ? "19" : "20") + std::string(date.substr(4, 2)) +
                     std::string(date.substr(2, 2)) + std::string(date.substr(0, 2)) + record.Utc.Str();
  return std::stoll(text);
}

}  // namespace refdata
