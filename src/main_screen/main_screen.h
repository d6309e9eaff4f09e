#pragma once
// The main screen: status panel, log frame, statistics panel, help hint,
// and the screen saver.
#include <string_view>

namespace core {

// Draws the status panel, the clock line label and the help hint. The
// status panel stays current (red background) when it returns.
void ShowStatusPanel(std::string_view portName, std::string_view setupName);
// Drawn into the title box after the status panel and the statistics (the
// station score of a position of a station); none for a position alone.
inline void (*StationTitle)() = nullptr;
// Redraws the whole statistics panel from the totals; the log window is
// current again afterwards.
void ShowStatistics();
// While contacts wait to be stored, the rule at the foot of the statistics
// panel (row 22) says so in red, "NOT STORED" and how many, whatever the
// notice line shows; the rule comes back when none waits. Drawn by
// ShowStatistics and again whenever the entry line waits for a key (not
// while a window is open).
void ShowWaitingMark();
// The log frame with its header line, then the log window current and cleared.
void DrawLogFrame();
// The header line alone ("... MODE KM", "... MODE PT" under rules that are
// not of the km alone); the window and colours stay as they were.
void DrawLogHeader();
// Draws text (up to 4 characters) in the big-digit font at (column, row) of
// the current window.
void BigText(int column, int row, std::string_view text);
void ScreenSaver(std::string_view text);

}  // namespace core
