#include "contest/new_contest_form.h"

#include <optional>
#include <string>

#include "contest/form_pickers.h"
#include "keyer/keyer_state.h"
#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "platform/halt.h"
#include "platform/text_output.h"
#include "screen/direct_output.h"
#include "screen/edit_field.h"
#include "screen/read_key_code.h"

namespace contest {
namespace {

using screen::EditResult;

constexpr uint8_t LightGrey = 7, LightCyan = 11, LightRed = 12, White = 15;
constexpr int LabelColumn = 5, FieldColumn = 26;
constexpr int CallRow = 5, LocatorRow = 7, OperatorsRow = 9, HomeRow = 11, PortableRow = 13, ClassRow = 15;

void WriteAt(int column, int row, std::string_view text) {
  platform::GotoXY(column, row);
  platform::Write(text);
}

// The frame, the labels, the file names and the station data typed so far.
void DrawForm() {
  platform::Window(1, 1, 80, 25);
  platform::ClrScr();
  screen::DrawDoubleBox(1, 2, 79, 22, LightCyan);
  platform::TextColor(LightCyan);
  WriteAt(26, 2, "VHF CONTEST LOG ver. 5.45");
  platform::TextColor(White);
  WriteAt(LabelColumn, CallRow, "C  A  L  L      :");
  WriteAt(LabelColumn, LocatorRow, "LOCATOR         :");
  WriteAt(LabelColumn, OperatorsRow, "OPERATOR        :");
  WriteAt(LabelColumn, HomeRow, "HOME ADRESS     :");
  WriteAt(LabelColumn, PortableRow, "PORTABLE ADRESS :");
  WriteAt(LabelColumn, ClassRow, "C L A S S       :");
  platform::TextColor(LightRed);
  WriteAt(LabelColumn, 20,
          "FILE NAME  :  " + core::BandLogFileName(core::CurrentBand) + "  &  " + core::HeaderFileName());
  platform::TextColor(LightGrey);
  WriteAt(FieldColumn, CallRow, core::OwnCall.View());
  WriteAt(FieldColumn, LocatorRow, core::OwnLocator.View());
  WriteAt(FieldColumn, OperatorsRow, core::Operators.View());
  WriteAt(FieldColumn, HomeRow, core::HomeAddress.View());
  WriteAt(FieldColumn, PortableRow, core::PortableAddress.View());
}

// Esc in the call field: the only way out of the form, before anything of
// the contest is written.
[[noreturn]] void LeaveProgram() {
  platform::Window(1, 1, 80, 25);
  platform::ClrScr();
  platform::Halt(0);
}

template <std::size_t N>
EditResult EditStationField(int row, int width, platform::ShortString<N>& value) {
  std::string text = value.Str();
  EditResult result = screen::EditField(FieldColumn, row, width, text);
  value = text;
  return result;
}

bool IsSixCharacterLocator(std::string_view text) { return text.size() == 6 && !locator::LocatorIsInvalid(text, {}); }

// The five text fields in turn; only the own call goes back (by Esc, out of
// the program), the other fields hold the cursor until they may be left.
void EditStationData() {
  for (;;) {
    EditResult result = EditStationField(CallRow, 14, core::OwnCall);
    if (result == EditResult::Esc) LeaveProgram();
    if (result == EditResult::Tab || result == EditResult::Up || !core::OwnCall.Empty()) break;
  }
  for (;;) {
    (void)EditStationField(LocatorRow, 6, core::OwnLocator);
    if (IsSixCharacterLocator(core::OwnLocator.View())) break;
    core::OwnLocator = "";
  }
  auto leftForward = [](EditResult result) { return result == EditResult::Enter || result == EditResult::Down; };
  while (!leftForward(EditStationField(OperatorsRow, 35, core::Operators))) {
  }
  while (!leftForward(EditStationField(HomeRow, 55, core::HomeAddress))) {
  }
  (void)EditStationField(PortableRow, 55, core::PortableAddress);
}

void InstallDefaultCwMessages() {
  for (int k = 1; k <= 10; ++k) {
    if (k != MessageWithoutDefault) keyer::SetCwMessage(k, DefaultCwMessages[static_cast<std::size_t>(k)]);
  }
}

}  // namespace

void RunNewContestScreen(DefaultSetupWriter saveDefaultSetup) {
  for (;;) {
    DrawForm();
    EditStationData();
    core::Category = PickCategory();
    WriteAt(FieldColumn, ClassRow, core::Category.View());
    core::KeyerPort = PickKeyingPort();
    // The cursor is back just behind the class.
    platform::Write("       Enter to accept...");
    if (screen::ReadKeyCode() == screen::KeyCodeEnter) break;
  }
  InstallDefaultCwMessages();
  std::optional<platform::FileFailure> failure = platform::TryFileOperation([&](platform::FileWrites& writes) {
    if (!platform::FileExists("DEFAULT.SET") && saveDefaultSetup != nullptr) saveDefaultSetup(writes);
    core::WriteContestHeader(writes);
  });
  if (failure) platform::RunError(*failure);
  core::NewContest = true;
}

}  // namespace contest
