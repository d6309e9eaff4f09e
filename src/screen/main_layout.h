#pragma once
// The fixed areas of the main screen that every part of the logger draws
// in or goes back to (absolute columns and rows from 1).
namespace screen {

// The log window: the eight contact lines, white on green. Every part that
// draws elsewhere makes it current again.
inline constexpr int LogWindowLeft = 2, LogWindowTop = 10, LogWindowRight = 60, LogWindowBottom = 17;
// The status panel with the station and keyer settings, red background.
inline constexpr int StatusPanelLeft = 2, StatusPanelTop = 1, StatusPanelRight = 60, StatusPanelBottom = 8;
// The information area below the log window (matches, checks), blue.
inline constexpr int InfoAreaLeft = 1, InfoAreaTop = 19, InfoAreaRight = 61, InfoAreaBottom = 25;

// Row of the entry line inside the log window (1..8). Foreground only.
inline int EntryRow = 1;

// Log window current, background green, text white.
void MakeLogWindowCurrent();
// Status panel current, background red, text white.
void MakeStatusPanelCurrent();

}  // namespace screen
