#include "radio/radio_display.h"

#include <array>
#include <cmath>

#include "platform/video_memory.h"
#include "radio/radio.h"
#include "radio/radio_view.h"
#include "radio_data/band_plan.h"
#include "radio_data/rig_modes.h"
#include "radio_data/rotator_limits.h"

namespace radio {
namespace {

constexpr int FirstColumn = 61;  // column 62, counted from 0
constexpr int DisplayRow = 24;   // row 25
constexpr int Width = 19;
constexpr char DegreeSign = '\xF8';
constexpr char Arrow = '\x1A';
// On the help hint's cyan: the frequency white, the mode black, the
// antenna white, yellow while it turns.
constexpr uint8_t FrequencyAttr = 0x3F, ModeAttr = 0x30, AntennaAttr = 0x3F, TurningAttr = 0x3E;

bool shown = false;

std::string RightAligned(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), ' ') + text;
}

std::string Degrees(double azimuth) {
  int whole = static_cast<int>(std::lround(Bearing(azimuth))) % 360;
  return std::to_string(whole);
}

std::string RigText() {
  if (!HasRig()) return std::string(12, ' ');
  const RigView& rig = Rig();
  if (!rig.open || !rig.reading) return RightAligned(rig.open ? "" : "NO RIG", 8) + "    ";
  // A blank between the frequency and the mode; the antenna's own blanks
  // (or its colour while it turns) part it from the mode.
  RigPosition position = RigPositionNow();
  int64_t hz = position.band != 0 ? position.bandHz : rig.rigHz;
  std::string mode = ShortModeName(rig.mode);
  mode.resize(3, ' ');
  return RightAligned(KilohertzText(hz), 8) + " " + mode;
}

std::string AntennaText() {
  if (!HasRotator()) return std::string(7, ' ');
  const RotatorView& rotator = Rotator();
  if (!rotator.open) return " NO ROT";
  if (!rotator.reading) return std::string(7, ' ');
  if (rotator.target) return RightAligned(Degrees(rotator.heading), 3) + Arrow + RightAligned(Degrees(*rotator.target), 3);
  return RightAligned(Degrees(rotator.heading) + DegreeSign, 7);
}

}  // namespace

RadioDisplayShown::RadioDisplayShown() : wasShown_(shown) {
  shown = true;
  RedrawRadioDisplay();
}

RadioDisplayShown::~RadioDisplayShown() { shown = wasShown_; }

std::string RadioDisplayText() { return RigText() + AntennaText(); }

void RedrawRadioDisplay() {
  if (!shown || (!HasRig() && !HasRotator())) return;
  std::string text = RadioDisplayText();
  bool turning = HasRotator() && Rotator().target.has_value();
  platform::VideoMemory& video = platform::Video();
  for (int i = 0; i < Width; ++i) {
    uint8_t attr = i < 9 ? FrequencyAttr : i < 12 ? ModeAttr : turning ? TurningAttr : AntennaAttr;
    platform::Cell cell = platform::MakeCell(static_cast<uint8_t>(text[static_cast<std::size_t>(i)]), attr);
    // Only cells that differ: a display that did not change costs no frame.
    if (video.Read(FirstColumn + i, DisplayRow) != cell) video.Write(FirstColumn + i, DisplayRow, cell);
  }
}

}  // namespace radio
