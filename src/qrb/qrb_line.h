#pragma once
// The distance line of the locator field: as soon as the entry line's
// locator has six characters, the bottom row shows the distance and azimuth
// to it from the own station, or " ERROR IN LOC" when it is no locator.
namespace qrb {

// Set by the locator field editor whenever a character is typed into the
// field; cleared by ShowQrbLine. Foreground only.
inline bool LocatorTyped = false;

// Writes the line for Loc of the contact on the entry line into columns
// 2..35 of row 25 (white on brown), then makes the log window current again
// with the cursor where it was. The line stays until something else is
// drawn there.
void ShowQrbLine();

}  // namespace qrb
