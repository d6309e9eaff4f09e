#pragma once
// Output straight into the screen cells, relative to the current text
// window (positions from 1): runs of characters, field painting, padded
// writes, selection bars, the saving and restoring of a window's cells, and
// the double box drawn through the ordinary text output.
//
// Direct output never moves the cursor or changes the current attribute,
// and anything outside the current text window is dropped: a run that
// starts outside writes nothing, one that runs past the right edge is cut
// there (no wrapping).
#include <cstdint>
#include <span>
#include <string_view>

namespace screen {

// The characters of text from (x, y) rightwards, all in attr.
void FastWrite(int x, int y, std::string_view text, uint8_t attr);
// character count times from (x, y) rightwards in attr.
void FastFill(int x, int y, int count, uint8_t character, uint8_t attr);
// FastWrite in the current attribute.
void WriteAt(int x, int y, std::string_view text);
// Paints count cells as empty field area: full blocks in the current
// background colour on black (the blink bit becomes the intensity bit).
void ClearField(int x, int y, int count);
// Blanks width + 1 cells at (x, y) and writes text there through the
// ordinary text output (the cursor moves).
void WritePadded(int x, int y, int width, std::string_view text);

// Flips attribute bits of one cell inside the current text window, leaving
// the cursor on it; a cell outside the window is left alone.
void ToggleCellAttr(int x, int y, uint8_t mask);
// ToggleCellAttr on count cells from (x, y) rightwards; a second call with
// the same arguments puts the cells back.
void ToggleBar(int x, int y, int count, uint8_t mask);

// Width x height x 2 of the current text window: the bytes that
// SaveWindowArea needs (each cell as its character, then its attribute).
int WindowAreaSize();
// Copies the cells of the current text window, row by row from the top,
// into / out of the buffer; a buffer shorter than WindowAreaSize() takes or
// gives only the cells it has room for.
void SaveWindowArea(std::span<uint8_t> buffer);
void RestoreWindowArea(std::span<const uint8_t> buffer);

// A double-line box from (x1, y1) to (x2, y2) through the ordinary text
// output, in foreground colour (the background stays); not a window.
void DrawDoubleBox(int x1, int y1, int x2, int y2, uint8_t colour);

}  // namespace screen
