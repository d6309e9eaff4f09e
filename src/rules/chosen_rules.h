#pragma once
// The rules the contest scores by. A contest that chose none scores by the
// default, the IARU Region 1 rules (built in, the text of IARU_R1.RUL).
// The choice is kept by the caller in NAME.LGD; the text of the rules as
// they were chosen is kept in NAME.RLS, so that a rules file broken or
// gone between two runs leaves the contest under the rules it had.
// Foreground only.
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/band_scorer.h"
#include "rules/rules.h"

namespace rules {

const Rules& Current();
// Counts the changes of the current rules, so that scores worked out
// under earlier ones are known to be stale.
uint32_t CurrentVersion();

// Makes the rules of NAME.RUL current and keeps their text in NAME.RLS;
// false with the reason ("ARRL_JUN.RUL line 12: no such key GRIDS") and
// nothing changed when the file is missing or refused.
[[nodiscard]] bool Choose(std::string_view name, std::string& error);

// At start: the rules the contest kept (their name from NAME.LGD; empty
// for none). NAME.RUL as it is now when it is good; otherwise the copy in
// NAME.RLS, with the notice of why; the default when neither is there.
// Returns the notice to show, empty when all went well.
std::string Restore(std::string_view keptName);

// The country of a call for the DXCC multipliers; start-up hands in the
// country table's.
inline CountryLookup CountryOfCall;

// The default rules, nothing kept: start-up and the tests.
void ResetChosenRules();

// ContestName + ".RLS".
std::string KeptRulesFileName();

}  // namespace rules
