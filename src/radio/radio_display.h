#pragma once
// The station on the main screen: row 25, columns 62-80, the free third
// line of the help hint. Columns 62-69 the frequency in kHz (on the band,
// through a transverter too), 71-73 the rig's mode, 74-80 the antenna's
// heading, and while it turns its heading and the bearing it turns to.
// Without --rig and --rot nothing is drawn there.
//
// It is drawn only while the entry line (or the QRB calculator) waits for
// a key: then nothing else owns those cells. Foreground only.
#include <string>

namespace radio {

// While one exists, the display is drawn at once and then as the devices
// report.
class RadioDisplayShown {
 public:
  RadioDisplayShown();
  ~RadioDisplayShown();
  RadioDisplayShown(const RadioDisplayShown&) = delete;
  RadioDisplayShown& operator=(const RadioDisplayShown&) = delete;

 private:
  bool wasShown_;
};

void RedrawRadioDisplay();
// The 19 characters the display shows now (code page 437).
std::string RadioDisplayText();

}  // namespace radio
