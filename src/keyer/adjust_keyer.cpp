#include "keyer/adjust_keyer.h"

#include <string>

#include "keyer/keyer_state.h"
#include "keyer/timing.h"
#include "platform/format.h"
#include "platform/key_codes.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"

namespace keyer {
namespace {

namespace scan = platform::scan;

constexpr uint8_t SlowestSpeed = 10;
constexpr uint8_t FastestSpeed = 44;
constexpr uint16_t LightestDash = 400;
constexpr uint16_t HeaviestDash = 1200;
constexpr double NarrowestRatio = 0.6;
constexpr double WidestRatio = 1.5;
// Steps of 0.1 do not add up exactly; a value within this of a limit counts
// as the limit, so from 1.0 exactly 0.6, 0.7 ... 1.5 can be reached.
constexpr double RatioSlack = 1e-6;

void ChangeSetting(uint8_t keyCode) {
  uint8_t speed = CwSpeed.load();
  uint16_t dash = DashWeight.load();
  double ratio = DotSpaceRatio.load();
  switch (keyCode) {
    case scan::CtrlRight:
      if (speed < FastestSpeed) CwSpeed = static_cast<uint8_t>(speed + 2);
      break;
    case scan::CtrlLeft:
      if (speed > SlowestSpeed) CwSpeed = static_cast<uint8_t>(speed - 2);
      break;
    case scan::CtrlPgUp:
      CwSpeed = speed > 34 ? FastestSpeed : static_cast<uint8_t>(speed + 10);
      break;
    case scan::CtrlPgDn:
      CwSpeed = speed < 20 ? SlowestSpeed : static_cast<uint8_t>(speed - 10);
      break;
    case scan::CtrlF1:
      if (dash < HeaviestDash) DashWeight = static_cast<uint16_t>(dash + 25);
      break;
    case scan::CtrlF2:
      if (dash > LightestDash) DashWeight = static_cast<uint16_t>(dash - 25);
      break;
    case scan::CtrlF3:
      if (ratio < WidestRatio - RatioSlack) DotSpaceRatio = ratio + 0.1;
      break;
    case scan::CtrlF4:
      if (ratio > NarrowestRatio + RatioSlack) DotSpaceRatio = ratio - 0.1;
      break;
    default:
      break;
  }
}

// A ratio window at the bottom: columns 35..60 of the two given rows.
void ShowRatio(int top, uint8_t background, std::string_view label, double value) {
  platform::Window(35, top, 60, top + 1);
  platform::TextBackground(background);
  platform::TextColor(15);
  platform::ClrScr();
  platform::Write(label);
  platform::GotoXY(1, 2);
  platform::Write("          1 : " + platform::FormatFixed(value, 4, 2));
}

void ShowSetting(uint8_t keyCode) {
  switch (keyCode) {
    case scan::CtrlRight:
    case scan::CtrlLeft:
    case scan::CtrlPgUp:
    case scan::CtrlPgDn:
      screen::MakeStatusPanelCurrent();
      platform::GotoXY(46, 5);
      platform::Write(platform::FormatInt(CwSpeed.load()) + " ");
      break;
    case scan::CtrlF1:
    case scan::CtrlF2:
      ShowRatio(22, 6, " Dot / dash ratio    :", DashWeight.load() / 200.0);
      break;
    case scan::CtrlF3:
    case scan::CtrlF4:
      ShowRatio(24, 7, " Dot / space ratio   :", DotSpaceRatio.load());
      break;
    default:
      break;
  }
}

// Shows the setting of the key and makes the log window current again.
void ShowAndReturn(uint8_t keyCode) {
  platform::TextState before = platform::GetTextState();
  ShowSetting(keyCode);
  platform::TextBackground(2);
  screen::MakeLogWindowCurrent();
  // The cursor goes back to its screen place inside the log window.
  platform::GotoXY(before.left + before.cursorColumn - screen::LogWindowLeft + 1,
                   before.top + before.cursorRow - screen::LogWindowTop + 1);
}

}  // namespace

void AdjustKeyer(uint8_t keyCode, bool show) {
  ChangeSetting(keyCode);
  if (show) ShowAndReturn(keyCode);
  SetSpeed(CwSpeed.load());
}

void ShowKeyerSpeed() { ShowAndReturn(scan::CtrlRight); }

}  // namespace keyer
