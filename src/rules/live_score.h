#pragma once
// The score the screen shows, by the current rules, of the log in memory:
// the current band's contacts and, when the rules add the bands together
// (or count multipliers once in the contest), the other bands as their logs
// held them when the band was last changed. Worked out again only where
// something changed: a new contact adds to it; a changed contact, another
// log in memory, another own locator or other rules score the band afresh.
// Under rules of the km alone the statistics panel keeps the log's own
// totals instead (Rules::IsPlainDistance). Foreground only.
#include <cstdint>
#include <string>

#include "rules/band_scorer.h"

namespace rules {

// SCORE: the band's score, or the contest's when the rules combine the bands.
int64_t ScreenScore();
// The score by the rules of logged contact index (1..NextIndex-1) as last
// worked out; nullptr for any other index.
const ContactScore* ScoreOfContact(int index);
// The multipliers logged contact index was the first of: "JO65",
// "JO65 DL"; empty when none.
std::string NewMultipliersOf(int index);
// How many multipliers the screen's score counts.
int64_t ScreenMultipliers();

// Forgets what was worked out (start-up and the tests).
void ResetLiveScore();

}  // namespace rules
