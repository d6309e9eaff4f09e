// The printing dialog: the contest title, the station description and the
// page length, asked in a window over the main screen.
#include <optional>
#include <string>
#include <string_view>

#include "core/data/band_log.h"
#include "core/data/contest_header.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "refdata/country_table.h"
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

// One value typed at its place; Enter alone gives the empty text.
template <std::size_t N>
void ReadValue(int column, int row, platform::ShortString<N>& value) {
  platform::GotoXY(column, row);
  value = platform::ReadLine(static_cast<int>(N));
}

// Asks until a number from 30 to 70 is typed; anything else is simply
// asked for again.
uint8_t ReadLinesPerPage() {
  for (;;) {
    WriteAt(23, 14, "   ");
    platform::GotoXY(23, 14);
    std::optional<int64_t> number = platform::ParseInteger(platform::ReadLine(3));
    if (number && *number >= MinLinesPerPage && *number <= MaxLinesPerPage) return static_cast<uint8_t>(*number);
  }
}

}  // namespace

void RunPrintingDialog() {
  refdata::ClearCountriesWorked();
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

  ReadValue(21, 2, core::ContestTitle);
  ReadValue(15, 5, TxDescription);
  ReadValue(15, 6, TxPower);
  ReadValue(15, 7, RxDescription);
  ReadValue(15, 8, AntennaDescription);
  ReadValue(15, 9, AntennaAsl);

  platform::TextColor(White);
  WriteAt(5, 14, "Lines  /  page     :       (range 30 - 70)");
  LinesPerPage = ReadLinesPerPage();

  screen::CloseWindow();
}

}  // namespace reports
