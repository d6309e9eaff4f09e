#include "app/startup.h"

#include <chrono>

#include "app/contest_rules.h"

#include "commands/command.h"
#include "commands/core_commands.h"
#include "commands/setup_files.h"
#include "contest/archive_browser.h"
#include "contest/clock_correction.h"
#include "contest/new_contest_form.h"
#include "contest/time_check.h"
#include "entry/band_switch.h"
#include "entry/duplicate_check.h"
#include "entry/entry_loop.h"
#include "entry/entry_state.h"
#include "entry/log_lines.h"
#include "keyer/keyer_state.h"
#include "keyer/port_selection.h"
#include "keyer/timer_engine.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/settings.h"
#include "main_screen/main_screen.h"
#include "net_windows/net_start.h"
#include "platform/dos_files.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/reference_files.h"
#include "platform/text_output.h"
#include "platform/video_memory.h"
#include "qrb/qrb_line.h"
#include "radio/antenna.h"
#include "radio/radio.h"
#include "radio/rig_control.h"
#include "refdata/call_loc_database.h"
#include "refdata/notebook.h"
#include "reports/station_description.h"
#include "screen/failure_notice.h"
#include "screen/main_layout.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"
#include "shared_station/multi_op.h"
#include "web/station_page.h"

namespace core {
namespace {

void ResetEntryState() {
  screen::EntryRow = 1;
  FieldResult = result::None;
  InsertMode = false;
  EntryFieldChanged = false;
  qrb::LocatorTyped = false;
  PartialCheckRequested = false;
  InstantCheckOn = false;
  AuroraMode = false;
  EntryIsDupe = false;
}

// The contest name: from the command line, or typed under the list of the
// contests there are. Either way it must make a valid file name, and it is
// upper case (a DOS name). Esc at the prompt leaves the program, which has
// written nothing yet.
std::string ChooseContestName(const std::optional<std::string>& parameter) {
  if (parameter) {
    std::string name = screen::UpperAscii(parameter->substr(0, 8));
    if (ValidFileName(name)) return name;
  }
  platform::WriteLn();
  int row = contest::ShowArchive(5, 3, 73, "*.PAR", 0x0B, 0x0A);
  std::string name;
  do {
    platform::Window(1, 1, 80, 25);
    platform::GotoXY(5, row);
    platform::Write("Enter file name (max. 8 char) : ");
    platform::ClrEol();
    platform::LineInput input = platform::ReadLineOrLeave(8, {});
    if (input.Left()) {
      platform::Window(1, 1, 80, 25);
      platform::ClrScr();
      platform::Halt(0);
    }
    name = screen::UpperAscii(input.text);
  } while (!ValidFileName(name));
  screen::CloseWindow();
  return name;
}

// The rig and the rotator, when the command line has them. At the end
// their threads get 300 ms to end and are joined; a device stuck in a call
// longer does not hold up the program's end (see main).
void StartStation() {
  if (!radio::HasRig() && !radio::HasRotator()) return;
  radio::LoadBandFrequencies();
  radio::Start();
  platform::AddExitProc([] { radio::Stop(std::chrono::milliseconds(300)); });
}

// The database is this run's until it ends: an import in the same
// directory waits for the quit instead of being written over by it. The
// lock file is made only now that a contest has been chosen; an import that
// ran while the name was asked is read in again.
void LockTheDatabase() {
  std::string databaseHeldBy;
  if (!refdata::LockDatabase("zentclog", databaseHeldBy)) {
    platform::RunError(platform::AccessDenied, refdata::CallLocFileName,
                       "in use by " + databaseHeldBy + "; start again when it has ended");
  }
  platform::AddExitProc([] { refdata::UnlockDatabase(); });
  if (refdata::DatabaseChangedSinceStart()) refdata::LoadDatabase();
}

}  // namespace

void StartUp(const std::optional<std::string>& contestParameter) {
  commands::QuitConfirmation = ConfirmQuit;
  refdata::TurnAntennaTo = radio::AntennaKey;
  AnnounceStoreFailure = screen::AnnounceFailure;
  screen::InitWindowStack();
  platform::ClearCapsLockFlag();
  keyer::ResetKeyer();
  ResetContestHeader();
  ResetContestRules();
  reports::ResetStationDescription();
  ResetEntryState();
  // The clock as corrected in an earlier run, before anything is stamped.
  contest::LoadClockCorrection();
  platform::SetTextAttr(0x07);
  platform::Window(1, 1, 80, 25);
  platform::ClrScr();

  refdata::ResetDatabase();
  refdata::LoadDatabaseAtStart();
  screen::FlushKeyboard();
  ResetWorkedSquares();

  CurrentIndex = 1;
  NextIndex = 1;
  screen::EntryRow = 1;
  OperatingMode = ModeSsb;
  AllocateLog();

  ContestName = ChooseContestName(contestParameter);
  CurrentBand = 2;
  if (!platform::FileExists(HeaderFileName())) contest::RunNewContestScreen(commands::SaveDefaultSetup);
  // The contest is there: from now on files may be written.
  LockTheDatabase();
  platform::BringInReferenceFiles();
  refdata::CreateMissingDatabaseFile();

  platform::SetTextAttr(0x07);
  platform::Window(1, 1, 80, 25);
  platform::ClrScr();
  DrawLogFrame();
  if (platform::FileExists(HeaderFileName())) {
    ReadContestHeader();
    ChooseContestRules();
    if (platform::FileExists(BandLogFileName(CurrentBand))) {
      LoadBandLog();
      ShowRecentContacts();
    }
  }
  commands::LoadDefaultSetup();
  refdata::LoadNotebook();
  JoinStation();
  web::StartStationPage();
  // From here on a termination signal, or a run-time error, saves the
  // contest as a quit does.
  platform::SetOrderlyShutdown([] { ShutDownWithoutAsking(); });
  platform::SetRunErrorSave(SaveBeforeRunError);

  (void)CheckDuplicate("");
  keyer::SelectPortFromRegister();
  ShowStatusPanel(keyer::PortName.View(), "DEFAULT.SET");
  ShowStatistics();
  if (NewContest) (void)commands::RunCommand("HELP");

  screen::MakeLogWindowCurrent();
  keyer::InstallKeyerTimer();
  Record(CurrentIndex).Rs = DefaultReport[OperatingMode];
  Record(CurrentIndex).Rr = DefaultReport[OperatingMode];
  keyer::SpeedUpTimer();
  if (NewContest) contest::ConfirmClock();
  keyer::TimerActive = true;
  platform::Video().WriteCharacter(4, 17, 'X');
  RestoreEntryCursorShape();
  StartStation();
  net_windows::StartChatAndCluster();
  EntryLoop();
}

}  // namespace core
