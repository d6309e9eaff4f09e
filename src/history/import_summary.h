#pragma once
// The lines an import reports: one per file, then the totals and the size
// of the database against the capacity the logger loads.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <vector>

#include "history/contact_check.h"
#include "history/history_database.h"

namespace history {

struct FileCounts {
  std::size_t contacts = 0;    // contacts (stations) the file gave
  std::size_t added = 0;       // new entries
  std::size_t bandsAdded = 0;  // bands marked on entries already there
  std::size_t badLines = 0;    // lines (records) that are no contact
  std::array<std::size_t, SkipKinds> skipped{};  // by Skip

  std::size_t Skipped() const;
  FileCounts& operator+=(const FileCounts& other);
};

// Control bytes (and, for texts from inside a file, bytes beyond ASCII) as
// "?", so that nothing a file holds can move the terminal's cursor.
std::string Printable(std::string_view text, bool fromFile);

std::string FileLine(std::string_view name, std::string_view description, bool stations, const FileCounts& counts);
std::string RefusedLine(std::string_view name, std::string_view reason);
std::string TotalLine(std::size_t files, std::size_t refused, const FileCounts& total);
// "CALL_LOC.DAT now holds N entries; the logger loads ...", and when there
// are more than it loads, which (the most recently worked) and where the
// others are listed.
std::string DatabaseLine(std::size_t entries, std::size_t capacity, bool changed);

// CALL_LOC.OUT: the entries past the logger's capacity, one a line, CR LF:
// the call, the locator and the day last worked ("-" when not known),
// "OK1ABC/P JO70AA 2023-06-10".
inline constexpr std::string_view LeftOutFileName = "CALL_LOC.OUT";
std::string LeftOutText(const std::vector<LeftOutEntry>& entries);

}  // namespace history
