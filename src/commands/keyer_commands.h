#pragma once
// The keyer's commands (CQ loop, sidetone, acceleration, keying port,
// abbreviations, Caps Lock PTT).
#include <string_view>

namespace commands {

void RunCqcq(std::string_view text);
void RunSound(std::string_view text);
void RunQrq(std::string_view text);
void RunComPort(std::string_view text);
void RunLptPort(std::string_view text);
void RunAbbrev(std::string_view text);
void RunCapsLock(std::string_view text);

}  // namespace commands
