// Ctrl-L: the picker of setup files.
#include <string>
#include <vector>

#include "commands/setup_files.h"
#include "keyer/keyer_state.h"
#include "keyer/timing.h"
#include "main_screen/main_screen.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"
#include "screen/select_row.h"
#include "screen/window_stack.h"

namespace commands {
namespace {

constexpr std::size_t MostListed = 20;

std::string WithoutExtension(const std::string& name) { return name.substr(0, name.find('.')); }

}  // namespace

void LoadSetup() {
  std::vector<platform::DirectoryEntry> files = platform::FindFiles("*.SET", platform::AttrArchive);
  if (files.empty()) return;
  if (files.size() > MostListed) files.resize(MostListed);
  platform::TextState before = platform::GetTextState();
  auto count = static_cast<int>(files.size());

  platform::TextBackground(0);
  screen::OpenWindow(57, 2, 78, count + 3, " LOAD SETUP ", 14, 12);
  platform::ClrScr();
  std::string hotKeys;
  for (int i = 1; i <= count; ++i) {
    char letter = static_cast<char>('A' + i - 1);
    hotKeys += letter;
    platform::GotoXY(6, i);
    platform::Write(std::string(1, letter) + ".  " + WithoutExtension(files[static_cast<std::size_t>(i - 1)].name));
  }
  uint8_t chosen = screen::SelectRow(4, 1, 24, count, 0, 64, hotKeys);
  screen::CloseWindow();

  if (chosen != screen::NoRowChosen && LoadSetupFile(files[chosen].name)) {
    core::ShowStatusPanel(keyer::PortName.View(), files[chosen].name);
  }
  platform::TextBackground(2);
  screen::MakeLogWindowCurrent();
  platform::GotoXY(before.left + before.cursorColumn - screen::LogWindowLeft + 1,
                   before.top + before.cursorRow - screen::LogWindowTop + 1);
}

}  // namespace commands
