#pragma once
// The rules the contest scores by, chosen at start.
#include <string>

namespace core {

// The rules named on the command line (--rules=NAME), empty for none.
inline std::string RulesFromCommandLine;

// The default rules and no score worked out (start-up, before the contest
// is known).
void ResetContestRules();

// With the parameter file read: the rules of the command line (then kept in
// NAME.LGD for the next start), or else those NAME.LGD keeps; the country
// table's lookup for rules that count countries; the log header and the
// redraw of the log window for the RULES command. What went wrong is said
// on the notice line, and the contest scores by the rules it had.
void ChooseContestRules();

}  // namespace core
