// The printing dialog: the contest title, the station description and the
// page length, asked in a window over the main screen.
#include <optional>
#include <string>
#include <string_view>

#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/format.h"
#include "platform/key_codes.h"
#include "platform/text_output.h"
#include "refdata/country_table.h"
#include "reports/log_details.h"
#include "reports/print_log.h"
#include "reports/print_texts.h"
#include "reports/station_description.h"
#include "screen/window_stack.h"

namespace reports {
namespace {

constexpr uint8_t Blue = 1;
constexpr uint8_t White = 15;
constexpr uint8_t TitleAttr = 0x0A;
constexpr uint8_t FrameAttr = 0x0B;
constexpr int MinLinesPerPage = 30, MaxLinesPerPage = 70;

void WriteAt(int column, int row, std::string_view text) {
  platform::GotoXY(column, row);
  platform::Write(text);
}

// Esc, or Alt-X, leaves the dialog.
PrintingDialogExit ExitBy(const platform::LineInput& input) {
  return input.key == platform::ascii::Esc ? PrintingDialogExit::Cancelled : PrintingDialogExit::QuitAsked;
}

// One value typed at its place, starting from the value kept: Enter alone
// keeps it, the first character typed replaces it, Backspace edits it.
template <std::size_t N>
std::optional<PrintingDialogExit> ReadValue(int column, int row, platform::ShortString<N>& value) {
  platform::GotoXY(column, row);
  platform::LineInput input = platform::ReadLineOrLeave(
      static_cast<int>(N), std::string(1, static_cast<char>(platform::scan::AltX)), value.View());
  if (input.Left()) return ExitBy(input);
  value = input.text;
  return std::nullopt;
}

// Asks until a number from 30 to 70 is typed; anything else is simply
// asked for again.
std::optional<PrintingDialogExit> ReadLinesPerPage() {
  for (;;) {
    WriteAt(23, 14, "   ");
    platform::GotoXY(23, 14);
    platform::LineInput input = platform::ReadLineOrLeave(3, std::string(1, static_cast<char>(platform::scan::AltX)));
    if (input.Left()) return ExitBy(input);
    std::optional<int64_t> number = platform::ParseInteger(input.text);
    if (number && *number >= MinLinesPerPage && *number <= MaxLinesPerPage) {
      LinesPerPage = static_cast<uint8_t>(*number);
      return std::nullopt;
    }
  }
}

// What the dialog changes, put back when it is left.
struct DialogValues {
  platform::ShortString<35> title = core::ContestTitle;
  platform::ShortString<35> tx = TxDescription;
  platform::ShortString<4> power = TxPower;
  platform::ShortString<35> rx = RxDescription;
  platform::ShortString<35> antenna = AntennaDescription;
  platform::ShortString<4> asl = AntennaAsl;
  uint8_t linesPerPage = LinesPerPage;

  void PutBack() const {
    core::ContestTitle = title;
    TxDescription = tx;
    TxPower = power;
    RxDescription = rx;
    AntennaDescription = antenna;
    AntennaAsl = asl;
    LinesPerPage = linesPerPage;
  }
};

std::optional<PrintingDialogExit> ReadAllValues() {
  std::optional<PrintingDialogExit> left;
  if (!left) left = ReadValue(21, 2, core::ContestTitle);
  if (!left) left = ReadValue(15, 5, TxDescription);
  if (!left) left = ReadValue(15, 6, TxPower);
  if (!left) left = ReadValue(15, 7, RxDescription);
  if (!left) left = ReadValue(15, 8, AntennaDescription);
  if (!left) left = ReadValue(15, 9, AntennaAsl);
  if (left) return left;
  platform::TextColor(White);
  WriteAt(5, 14, "Lines  /  page     :       (range 30 - 70)");
  return ReadLinesPerPage();
}

// What PRINTLOG was last given on this band (NAME.LGD keeps it over a
// restart) is what the dialog starts from; a band never printed starts
// from the values in memory.
void TakeKeptValues() {
  BandStation kept = ReadLogDetails().Bands[core::CurrentBand];
  if (!kept.Described) return;
  core::ContestTitle = kept.Title;
  TxDescription = kept.Tx;
  TxPower = kept.Power;
  RxDescription = kept.Rx;
  AntennaDescription = kept.Antenna;
  AntennaAsl = kept.Asl;
}

}  // namespace

PrintingDialogExit RunPrintingDialog() {
  const DialogValues before;
  TakeKeptValues();
  std::string title = " CONTEST  LOG  PRINTING " + std::string(BandName(core::CurrentBand)) + "HZ ";
  screen::OpenWindow(15, 7, 65, 23, title, TitleAttr, FrameAttr);
  platform::ClrScr();

  platform::TextColor(White);
  WriteAt(5, 2, "CONTEST NAME :");
  WriteAt(5, 4, "RIG DESCRIPTION");
  WriteAt(5, 5, "TX    :");
  WriteAt(5, 6, "PWR   :          W OUT");
  WriteAt(5, 7, "RX    :");
  WriteAt(5, 8, "A N T :");
  WriteAt(5, 9, "ASL (m):");

  platform::TextColor(Blue);
  WriteAt(1, 10, "   This is to certify that in the contest");
  WriteAt(1, 11, "   I have operated my station in accordance ");
  WriteAt(1, 12, "   to the license resolution, contest rules");
  WriteAt(1, 13, "   and ham-spirit principle`s.");

  std::optional<PrintingDialogExit> left = ReadAllValues();
  screen::CloseWindow();
  if (left) {
    before.PutBack();
    return *left;
  }
  refdata::ClearCountriesWorked();
  return PrintingDialogExit::Done;
}

}  // namespace reports
