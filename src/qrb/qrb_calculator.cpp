#include "qrb/qrb_calculator.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "locator/geometry.h"
#include "logbook/contest_header.h"
#include "logbook/qso_record.h"
#include "platform/format.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "radio/antenna.h"
#include "radio/radio_display.h"
#include "screen/edit_field.h"
#include "screen/speaker_and_keys.h"
#include "screen/window_stack.h"

namespace qrb {
namespace {

constexpr char DegreeSign = '\xF8';
constexpr int ValueColumn = 17;
constexpr int InputWidth = 7;

void WriteAtLine(int column, int line, std::string_view text) {
  platform::GotoXY(column, line);
  platform::Write(text);
}

// Edits the locator field until it holds a well-formed locator (of which
// only the first six characters count); false when it was left with Esc.
bool ReadLocator(std::string& input) {
  input.clear();
  for (;;) {
    if (screen::EditField(ValueColumn, 1, InputWidth, input) == screen::EditResult::Esc) return false;
    if (!locator::LocatorIsInvalid(input, core::InvalidLocatorMark)) return true;
  }
}

void ShowResult(std::string_view input) {
  locator::LocatorToPosition(input, locator::PartnerLongitude, locator::PartnerLatitude);
  int16_t km = 0;
  locator::ComputeQrb(locator::OwnLatitude, locator::PartnerLatitude, locator::OwnLongitude, locator::PartnerLongitude, km, locator::LastAzimuth);
  // Trailing blanks wipe what a longer earlier value left behind.
  WriteAtLine(ValueColumn, 2, platform::FormatInt(km) + "    ");
  WriteAtLine(ValueColumn, 3, platform::FormatFixed(locator::LastAzimuth, 2, 0) + DegreeSign + "   ");
  WriteAtLine(
      ValueColumn, 4,
      platform::FormatFixed(std::fabs(locator::PartnerLatitude), 2, 1) + DegreeSign + (locator::PartnerLatitude < 0 ? " S  " : " N  "));
  WriteAtLine(
      ValueColumn, 5,
      platform::FormatFixed(std::fabs(locator::PartnerLongitude), 2, 1) + DegreeSign + (locator::PartnerLongitude < 0 ? " W  " : " E  "));
}

// Waits for a key and leaves it in the queue: it is the first key of the
// next locator (or the Esc that ends the calculator). Alt-A is taken here:
// the antenna to the locator shown (or stopped). Meanwhile the station
// display shows the antenna turning.
void WaitForKeyUnread(std::string_view shown) {
  radio::RadioDisplayShown display;
  for (;;) {
    platform::WaitForKey();
    if (platform::PeekExtendedKey() != platform::scan::AltA) return;
    (void)platform::ReadKey();
    (void)platform::ReadKey();
    radio::AntennaKey(shown);
  }
}

}  // namespace

void QrbCalculator() {
  platform::TextBackground(5);
  screen::OpenWindow(48, 2, 77, 8, " from " + core::OwnLocator.Str() + " ", 0x0B, 0x0C);
  platform::ClrScr();
  WriteAtLine(4, 1, "To LOC    -");
  WriteAtLine(4, 2, "QRB (km)  -");
  WriteAtLine(4, 3, "Azimuth   -");
  WriteAtLine(4, 4, "Latitude  -");
  WriteAtLine(4, 5, "Longitude -");

  std::string input;
  while (ReadLocator(input)) {
    ShowResult(input);
    WaitForKeyUnread(input.substr(0, 6));
  }
  screen::CloseWindow();
  platform::TextBackground(2);
}

}  // namespace qrb
