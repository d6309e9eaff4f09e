#pragma once
// The text of a rules file, NAME.RUL:
//
//   # A comment runs from "#" to the end of the line.
//   TITLE        = ARRL June VHF Contest 2024
//   CABRILLO     = ARRL-VHF-JUN
//   EXCHANGE     = SQUARE
//   #    band  points  km factor
//   BAND 50    1       0
//   BAND 144   1       0
//   MULTIPLIER   = SQUARE
//   SCORE        = ALL_BANDS
//   CABRILLO_QSO = FREQ MODE DATE TIME MYCALL MYSQUARE CALL SQUARE
//
// One setting a line, KEY = VALUE, or a band: BAND, its label, the fixed
// points of a contact there and the factor of its km. Keys and words may
// be in either case. Every key but TITLE may be left out; it then has the
// value the IARU Region 1 rules give it. doc/rules.md describes every key.
//
// A file with anything wrong is refused whole, with the line and the
// reason: an unknown key or word, a key given twice, a number out of its
// range, a band twice or no band at all, settings that contradict each
// other, a line that is not plain text.
#include <string>
#include <string_view>

#include "rules/rules.h"

namespace rules {

struct RulesError {
  int Line = 0;  // from 1; 0 for the file as a whole
  std::string Reason;
};

// The rules of the text of NAME.RUL (name without .RUL); false with the
// error and the rules untouched when the text is refused.
[[nodiscard]] bool ParseRules(std::string_view text, std::string_view name, Rules& rules, RulesError& error);

// "ARRL_JUN.RUL line 12: no such key GRIDS" ("ARRL_JUN.RUL: no BAND line"
// for the whole file).
std::string ErrorText(std::string_view fileName, const RulesError& error);

// The words of the settings as a rules file writes them (for the reports'
// "how it was computed" and for the tests).
std::string_view WordOf(CabrilloField field);
std::string_view WordOf(MultiplierKind kind);

}  // namespace rules
