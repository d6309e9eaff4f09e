#include "qrb/qrb_line.h"

#include <cstdint>
#include <string>

#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"

namespace qrb {
namespace {

constexpr char DegreeSign = '\xF8';
constexpr int LineLeft = 2, LineRight = 35, LineRow = 25;

// The text of the line for one locator.
std::string QrbLineText(std::string_view loc) {
  // A contact marked invalid has no position to measure to either.
  if (!locator::LocatorIsWellFormed(loc)) return " ERROR IN LOC";
  locator::LocatorToPosition(loc, locator::PartnerLongitude, locator::PartnerLatitude);
  int16_t km = 0;
  double azimuth = 0;
  locator::ComputeQrb(locator::OwnLatitude, locator::PartnerLatitude, locator::OwnLongitude, locator::PartnerLongitude, km, azimuth);
  return " QRB = " + platform::FormatInt(km) + " km     AZIM = " + platform::FormatFixed(azimuth, 5, 1) + DegreeSign;
}

}  // namespace

void ShowQrbLine() {
  platform::TextState before = platform::GetTextState();
  LocatorTyped = false;

  std::string text = QrbLineText(core::Record(core::CurrentIndex).Loc.View());
  platform::Window(LineLeft, LineRow, LineRight, LineRow);
  platform::TextBackground(6);
  platform::TextColor(15);
  platform::ClrScr();
  platform::Write(text);

  screen::MakeLogWindowCurrent();
  platform::GotoXY(before.cursorColumn, before.cursorRow);
}

}  // namespace qrb
