#pragma once
// The logging core's commands: quit, aurora reports, database mode, time
// check, help, instant check, distance calculator, free memory.
#include <string_view>

namespace commands {

// QUIT runs the quit confirmation, which belongs to the entry loop above
// the commands; start-up hands it down here.
inline void (*QuitConfirmation)() = nullptr;

void RunQuit(std::string_view text);
void RunAurora(std::string_view text);
void RunDbase(std::string_view text);
void RunTime(std::string_view text);
void RunHelp(std::string_view text);
void RunChk(std::string_view text);
void RunQrb(std::string_view text);
void RunMem(std::string_view text);
void RunDbLeft(std::string_view text);

}  // namespace commands
