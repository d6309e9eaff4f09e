// Alt-C: the tally of the band's countries in the area below the log window.
#include <string>

#include "logbook/band_log.h"
#include "platform/dos_files.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "refdata/country_table.h"
#include "screen/main_layout.h"

namespace refdata {
namespace {

constexpr int AreaLeft = 1, AreaTop = 19, AreaRight = 61, AreaBottom = 25;
constexpr int ItemsPerLine = 6;

void ShowProgress(int contactIndex) {
  platform::GotoXY(1, 1);
  platform::Write(CountingProgress(contactIndex));
}

// "(SM    2)  ": the code, the count in three columns; ten cells an item.
// A code from a damaged file may hold bytes that the text output obeys
// (CR, LF, BS, BEL); they are shown as "?".
std::string TallyItem(const CountryTally& tally) {
  std::string code = tally.Code.Str();
  for (char& c : code) {
    if (c == '\r' || c == '\n' || c == '\b' || c == '\a') c = '?';
  }
  return "(" + code + platform::FormatInt(tally.Count, 3) + ")  ";
}

}  // namespace

std::string CountingProgress(int contactIndex, int contacts) {
  return platform::FormatFixed(100.0 * contactIndex / (contacts + 1), 4, 1) + "% LOG";
}

std::string CountingProgress(int contactIndex) { return CountingProgress(contactIndex, core::NextIndex - 1); }

void ShowCountriesWorked() {
  int column = platform::WhereX();
  int row = platform::WhereY();
  ClearCountriesWorked();
  if (platform::FileExists(CountryFileName)) {
    platform::Window(AreaLeft, AreaTop, AreaRight, AreaBottom);
    platform::ClrScr();
    (void)TallyCountriesWorked(ShowProgress);
    platform::ClrScr();
    for (int item = 1; item <= CountriesWorked.Number; ++item) {
      platform::Write(TallyItem(CountriesWorked.Items[item]));
      if (item % ItemsPerLine == 0) platform::WriteLn();
    }
  }
  screen::MakeLogWindowCurrent();
  platform::GotoXY(column, row);
}

}  // namespace refdata
