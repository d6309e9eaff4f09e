#pragma once
// The commands that write the logs for the contest manager and list the
// worked squares: ADIF, PRINTLOG, LOC, EDI, CABRILLO; the map files: MAP;
// the rules the contest scores by: RULES.
#include <string_view>

namespace commands {

void RunAdif(std::string_view text);
void RunPrintLog(std::string_view text);
void RunLoc(std::string_view text);
void RunEdi(std::string_view text);
void RunCabrillo(std::string_view text);
void RunMap(std::string_view text);
void RunRules(std::string_view text);

// Redraws the rows of the log window (the entry line's layer hands it in),
// for the points column after the rules changed.
inline void (*LogWindowRedraw)() = nullptr;

}  // namespace commands
