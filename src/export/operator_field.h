#pragma once
// The new-contest form's OPERATOR field as the exports read it: it may hold
// the operators' call signs ("OK1ABC OK1XYZ"), a name ("JAN NOVAK"), or
// both. Call signs go where the formats want calls (EDI MOpe1 and RCall,
// Cabrillo OPERATORS, ADIF OPERATOR); a name only where they want a name
// (EDI RName, Cabrillo NAME), never into a call-sign field.
#include <string>
#include <string_view>
#include <vector>

namespace exports {

struct OperatorField {
  std::vector<std::string> Calls;  // upper case, in the order typed
  std::string Name;                // the other words, one blank between them
  // The calls with one blank between them ("OK1ABC OK1XYZ").
  std::string CallsText() const;
};

// A word is a call sign when it is 3 to 14 characters of A-Z, 0-9 and "/",
// with at least one letter and one digit, not beginning or ending with "/"
// (OK1ABC, OK1ABC/P, OE/OK1ABC). Words are split at blanks, "," and ";".
bool LooksLikeCall(std::string_view word);
OperatorField SplitOperatorField(std::string_view text);

}  // namespace exports
