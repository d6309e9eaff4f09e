#pragma once
// The country table: call prefixes and the three-character country codes
// they stand for, read from EU_CTY.DAT in the working directory for each
// counting pass and released after it. Foreground only.
//
// EU_CTY.DAT is a text file. "#" first makes a line a comment; any other
// line is one country: the code in its first three characters, then after
// the first comma its prefixes, each followed by a comma (blanks between
// items are ignored; text after the last comma is not a prefix). Prefixes
// are cut to four characters. At most CountryTableCapacity prefixes are
// held.
//
//   OH ,OH,OF,OG,OI,        code "OH ", four prefixes
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/qso_record.h"
#include "platform/short_string.h"

namespace refdata {

inline constexpr std::string_view CountryFileName = "EU_CTY.DAT";
inline constexpr std::size_t CountryTableCapacity = 599;

struct CountryEntry {
  platform::ShortString<3> Code;
  platform::ShortString<4> Prefix;
};
// In file order while loaded; empty between counting passes.
inline std::vector<CountryEntry> CountryTable;

// The countries of one counting pass, in the order they were first met.
inline constexpr int CountriesWorkedCapacity = 100;
struct CountryTally {
  platform::ShortString<3> Code;
  uint16_t Count = 0;
};
struct CountriesWorkedList {
  uint8_t Number = 0;                                            // items 1..Number in use
  std::array<CountryTally, CountriesWorkedCapacity + 1> Items{};  // item 0 unused
};
inline CountriesWorkedList CountriesWorked;

// Reads EU_CTY.DAT (the caller made sure it exists) into CountryTable.
// Lines are read whole, however long.
void LoadCountryTable();
void ReleaseCountryTable();

// The code of the longest leading part of the call that is a prefix of the
// table (the first entry wins between equal prefixes); empty when none is.
std::string CountryOfCall(std::string_view call);
// CountryOfCall of contact i of the current band's log.
std::string CountryOf(int contactIndex);

void ClearCountriesWorked();
// One more contact for the country. An empty code is not counted; a country
// beyond the hundredth is not counted at all.
void CountCountry(std::string_view code);

// Clears CountriesWorked and, when EU_CTY.DAT exists, counts every contact
// of the records that is not marked invalid. progress, when given, is
// called after each contact with its number (from 1) and the number of
// contacts. False without the file.
bool TallyCountriesWorked(std::span<const core::QsoRecord> records,
                          void (*progress)(int contactIndex, int contacts) = nullptr);
// The same for the current band's log in memory.
bool TallyCountriesWorked(void (*progress)(int contactIndex) = nullptr);

// The figure shown after each contact of the count: how far through the
// log it is, "90.9% LOG" after contact 10 of 10 (one more than the
// contacts counts in the whole, the blank record behind the log, so it
// stops short of 100).
std::string CountingProgress(int contactIndex, int contacts);
// The same in the current band's log in memory.
std::string CountingProgress(int contactIndex);

// Alt-C: the countries of the band's log with their contacts, below the log
// window; nothing at all without EU_CTY.DAT. No key is awaited.
void ShowCountriesWorked();

}  // namespace refdata
