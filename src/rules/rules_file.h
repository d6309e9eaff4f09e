#pragma once
// The rules files of the contest directory: NAME.RUL, the name a DOS name
// of at most eight characters (IARU_R1, ARRL_JUN). The shipped ones are
// copied in from the share folder with the reference files.
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules.h"
#include "rules/rules_text.h"

namespace rules {

// 1 to 8 characters of A-Z, 0-9, "_" and "-".
bool IsRulesName(std::string_view name);
std::string RulesFileName(std::string_view name);  // NAME + ".RUL"

// The rules of NAME.RUL; false with the error when the file is missing,
// cannot be read or is refused (the program goes on either way).
[[nodiscard]] bool LoadRulesFile(std::string_view name, Rules& rules, RulesError& error);
// The same from the text of a file of any name (the contest's kept copy).
[[nodiscard]] bool LoadRulesText(std::string_view fileName, std::string_view name, Rules& rules, std::string& text,
                                 RulesError& error);

// The names (without .RUL) of the rules files of the directory, sorted.
std::vector<std::string> RulesFileNames();

}  // namespace rules
