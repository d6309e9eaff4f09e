#include "core/data/band_log.h"
#include "core/data/contest_header.h"
#include "core/data/screen_layout.h"
#include "core/entry_state.h"
#include "core/multi_op.h"
#include "core/startup.h"
#include "keyer/timer_engine.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "refdata/call_loc_database.h"
#include "screen/window_stack.h"

namespace core {

void ConfirmQuit() {
  screen::OpenWindow(18, 22, 45, 24, " QUIT ", 12, 14);
  platform::ClrScr();
  platform::GotoXY(2, 1);
  platform::Write("  Are you sure ?  (Y/N) ");
  platform::GotoXY(21, 1);
  uint8_t key = platform::ReadKey();
  if (key == 0) platform::ReadKey();  // an extended key is read whole
  screen::CloseWindow();
  if (key == 'Y' || key == 'y' || key == 13) ShutDown();
  MakeLogWindowCurrent();
  platform::GotoXY(8, EntryRow);
  platform::Write(std::string(14, ' '));
  platform::GotoXY(8, EntryRow);
}

void ShutDown() {
  // Key up, PTT off, port released and the timer removed, with no tick between.
  keyer::StopKeying();
  platform::TextColor(7);
  platform::SetTextAttr(0x07);
  platform::Window(1, 1, 80, 25);
  platform::ClrScr();
  WriteContestHeader();
  SaveBandLog();
  LeaveStation();
  if (refdata::DbChanged && DatabaseMode == DatabaseAu) refdata::SaveDatabase();
  platform::Halt(0);
}

}  // namespace core
