#include <optional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "entry/band_switch.h"
#include "entry/contact_visit.h"
#include "entry/entry_state.h"
#include "keyer/keyer_state.h"
#include "keyer/timer_engine.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "platform/halt.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/notices.h"
#include "platform/text_output.h"
#include "refdata/call_loc_ages.h"
#include "refdata/call_loc_database.h"
#include "refdata/notebook.h"
#include "screen/main_layout.h"
#include "screen/window_stack.h"
#include "shared_station/multi_op.h"

namespace core {
namespace {

using Failures = std::vector<platform::FileFailure>;

// The files saved, and those that could not be.
struct Saved {
  std::vector<std::string> files;
  Failures failures;

  void Add(const std::string& file, std::optional<platform::FileFailure> failure) {
    if (failure) {
      failures.push_back(*failure);
    } else {
      files.push_back(file);
    }
  }
};

// The band log recreated; where that cannot be (a directory that takes no
// new file), every contact written over its place in the file, as each was
// stored, so that nothing of it is lost.
std::optional<platform::FileFailure> SaveTheBandLog() {
  std::optional<platform::FileFailure> failure = platform::TryFileOperation(SaveBandLog);
  if (failure && !platform::TryFileOperation(StoreAllContacts)) failure.reset();
  return failure;
}

// What a quit saves: the parameter file, the band log and, when changed
// in mode AU, the database; each file is tried, whatever the others did.
Saved SaveContest() {
  SettleEntryLine();
  Saved saved;
  saved.Add(HeaderFileName(), platform::TryFileOperation(WriteContestHeader));
  // A band change cut short leaves a log that is no band's file.
  if (!BandSwitchUnderway()) {
    std::optional<platform::FileFailure> failure = SaveTheBandLog();
    if (!failure) StationBandLogSaved();
    saved.Add(BandLogFileName(CurrentBand), failure);
  }
  if ((refdata::DbChanged || refdata::AgesChanged) && DatabaseMode == DatabaseAu) {
    std::optional<platform::FileFailure> failure = platform::TryFileOperation(refdata::SaveDatabase);
    if (!failure) refdata::DbChanged = false;
    saved.Add(std::string(refdata::CallLocFileName), failure);
  }
  return saved;
}

// After a quit that could not save everything: only Y leaves.
bool LeaveWithoutSaving(const Failures& failures) {
  constexpr std::size_t Shown = 3;
  screen::OpenWindow(8, 19, 73, 24, " NOT SAVED ", 12, 14);
  platform::ClrScr();
  for (std::size_t i = 0; i < failures.size() && i < Shown; ++i) {
    platform::GotoXY(2, static_cast<int>(i) + 1);
    platform::Write(failures[i].Text().substr(0, 62));
  }
  platform::GotoXY(2, 4);
  platform::Write("Quit anyway and lose what is not saved ?  (Y/N) ");
  uint8_t key = platform::ReadKey();
  if (key == 0) platform::ReadKey();  // an extended key is read whole
  screen::CloseWindow();
  return key == 'Y' || key == 'y';
}

// The keying engine back as start-up left it: the quit did not happen.
void ResumeKeying() {
  keyer::InstallKeyerTimer();
  keyer::SpeedUpTimer();
  keyer::TimerActive = true;
}

// The end: the screen cleared, what was not saved told on the terminal
// after the program, and an exit code that says whether all was saved.
[[noreturn]] void EndProgram(const Failures& failures) {
  platform::TextColor(7);
  platform::SetTextAttr(0x07);
  platform::Window(1, 1, 80, 25);
  platform::ClrScr();
  for (const platform::FileFailure& failure : failures) platform::PostNotice("not saved: " + failure.Text());
  LeaveStation();
  platform::Halt(failures.empty() ? 0 : 1);
}

}  // namespace

void ConfirmQuit() {
  screen::OpenWindow(18, 22, 45, 24, " QUIT ", 12, 14);
  platform::ClrScr();
  platform::GotoXY(2, 1);
  platform::Write("  Are you sure ?  (Y/N) ");
  platform::GotoXY(21, 1);
  uint8_t key = platform::ReadKey();
  if (key == 0) platform::ReadKey();  // an extended key is read whole
  screen::CloseWindow();
  if (key == 'Y' || key == 'y' || key == platform::ascii::Enter) ShutDown();
  screen::MakeLogWindowCurrent();
  platform::GotoXY(8, screen::EntryRow);
  platform::Write(std::string(14, ' '));
  platform::GotoXY(8, screen::EntryRow);
}

void ShutDown() {
  // Key up, PTT off, port released and the timer removed, with no tick between.
  keyer::StopKeying();
  Failures failures = SaveContest().failures;
  if (!failures.empty() && !LeaveWithoutSaving(failures)) {
    ResumeKeying();
    return;
  }
  EndProgram(failures);
}

void ShutDownWithoutAsking() {
  keyer::StopKeying();
  EndProgram(SaveContest().failures);
}

std::string SaveBeforeRunError() {
  Saved saved = SaveContest();
  // The notebook is saved whenever it is left; a run-time error may come
  // while it is open.
  if (refdata::NotebookNext > 1 || platform::FileExists(refdata::NotebookFileName())) {
    saved.Add(refdata::NotebookFileName(), platform::TryFileOperation(refdata::SaveNotebook));
  }
  std::string said = "Saved before the program ended:";
  for (const std::string& file : saved.files) said += " " + file;
  if (saved.files.empty()) said += " nothing";
  for (const platform::FileFailure& failure : saved.failures) said += "\nNot saved: " + failure.Text();
  return said;
}

}  // namespace core
