#include "refdata/country_table.h"

#include <algorithm>
#include <unordered_map>

#include "logbook/band_log.h"
#include "logbook/qso_record.h"
#include "platform/dos_files.h"

namespace refdata {
namespace {

constexpr std::size_t CodeLength = 3;
constexpr std::size_t LongestPrefix = 4;

// The prefixes of one line: after the first comma, each item ended by a
// comma, blanks left out. Stores nothing once the table is full.
void ReadCountryLine(std::string_view line) {
  std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return;  // no comma, no prefix
  std::string_view code = line.substr(0, CodeLength);
  std::string prefix;
  for (char c : line.substr(comma + 1)) {
    if (c == ',') {
      if (CountryTable.size() < CountryTableCapacity) {
        CountryTable.push_back({platform::ShortString<3>(code), platform::ShortString<4>(prefix)});
      }
      prefix.clear();
    } else if (c != ' ') {
      prefix += c;
    }
  }
}

// The loaded table by prefix, the first entry of each prefix kept. A count
// over a whole band log looks each call up here instead of going through
// the table for every length of every call.
class PrefixIndex {
 public:
  PrefixIndex() {
    for (const CountryEntry& entry : CountryTable) codes_.emplace(entry.Prefix.Str(), entry.Code.Str());
  }
  // As CountryOfCall.
  std::string CountryOfCall(std::string_view call) const {
    for (std::size_t length = std::min(call.size(), LongestPrefix); length > 0; --length) {
      auto found = codes_.find(std::string(call.substr(0, length)));
      if (found != codes_.end()) return found->second;
    }
    return {};
  }

 private:
  std::unordered_map<std::string, std::string> codes_;
};

}  // namespace

void LoadCountryTable() {
  CountryTable.clear();
  auto reader = platform::TextReader::Open(CountryFileName);
  std::string line;
  // A line that begins after the last entry was stored is not read.
  while (CountryTable.size() < CountryTableCapacity && reader.ReadLine(line)) {
    if (!line.empty() && line.front() == '#') continue;
    ReadCountryLine(line);
  }
}

void ReleaseCountryTable() {
  CountryTable.clear();
  CountryTable.shrink_to_fit();
}

std::string CountryOfCall(std::string_view call) {
  // No prefix is longer than four characters, so the longer forms of the
  // call cannot match and are not tried.
  for (std::size_t length = std::min(call.size(), LongestPrefix); length > 0; --length) {
    std::string_view part = call.substr(0, length);
    for (const CountryEntry& entry : CountryTable) {
      if (entry.Prefix.View() == part) return entry.Code.Str();
    }
  }
  return {};
}

std::string CountryOf(int contactIndex) { return CountryOfCall(core::Record(contactIndex).Call.View()); }

void ClearCountriesWorked() { CountriesWorked = CountriesWorkedList{}; }

void CountCountry(std::string_view code) {
  if (code.empty()) return;
  int item = 1;
  while (item <= CountriesWorked.Number && CountriesWorked.Items[item].Code.View() != code) ++item;
  if (item > CountriesWorked.Number) {
    if (CountriesWorked.Number >= CountriesWorkedCapacity) return;  // the 101st country has no item
    ++CountriesWorked.Number;
    CountriesWorked.Items[item] = {platform::ShortString<3>(code), 0};
  }
  ++CountriesWorked.Items[item].Count;
}

namespace {

template <typename Progress>
bool Tally(std::span<const core::QsoRecord> records, Progress progress) {
  ClearCountriesWorked();
  if (!platform::FileExists(CountryFileName)) return false;
  LoadCountryTable();
  PrefixIndex index;
  int i = 0;
  for (const core::QsoRecord& record : records) {
    if (record.Loc.View() != core::InvalidLocatorMark) CountCountry(index.CountryOfCall(record.Call.View()));
    progress(++i);
  }
  ReleaseCountryTable();
  return true;
}

}  // namespace

bool TallyCountriesWorked(std::span<const core::QsoRecord> records, void (*progress)(int contactIndex, int contacts)) {
  int contacts = static_cast<int>(records.size());
  return Tally(records, [progress, contacts](int i) {
    if (progress != nullptr) progress(i, contacts);
  });
}

bool TallyCountriesWorked(void (*progress)(int contactIndex)) {
  return Tally(core::LoggedContacts(), [progress](int i) {
    if (progress != nullptr) progress(i);
  });
}

}  // namespace refdata
