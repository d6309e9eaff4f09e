// Ctrl-S: the current settings into the operator's own setup file.
#include <string>

#include "commands/command_screen.h"
#include "commands/setup_files.h"
#include "logbook/contest_header.h"
#include "platform/text_output.h"
#include "screen/window_stack.h"

namespace commands {

bool SaveSetup() {
  constexpr int LongestName = 8;
  screen::OpenWindow(45, 3, 72, 5, " SAVE SETUP ", 11, 11);
  platform::ClrScr();
  platform::Write(" OPERATOR : ");
  std::string name = platform::ReadLine(LongestName);
  screen::CloseWindow();
  // A name that cannot be a file name writes nothing, without a word.
  if (!core::ValidFileName(name)) return false;
  return RunFileWork("Not saved", [&name](platform::FileWrites& writes) { WriteSetupFile(writes, name + ".SET"); });
}

}  // namespace commands
