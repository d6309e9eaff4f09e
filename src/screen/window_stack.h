#pragma once
// The stack of framed windows. A window saves the screen cells under its
// outer rectangle (frame included) when it opens and gives them back when it
// closes, together with the text output state, so windows nest to any depth.
// The top window is the active one and the only one with the double frame;
// every window below it shows the single frame with its title in the frame
// colour.
//
// Rectangles are fitted to the 80 x 25 screen: a window keeps its size and
// is moved inside when it would stick out, is cut to the screen when it is
// larger, and is at least 3 x 3 (a frame around one cell).
//
// Only the foreground opens and closes windows.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_output.h"

namespace screen {

// The text output state as it was just before a window opened: corners,
// cursor inside the window, attribute.
using SavedTextState = platform::TextState;

// One open window, owned by the one above it (the top by the stack).
struct TextWindow {
  std::unique_ptr<TextWindow> link;  // the window below; null for the lowest
  SavedTextState savedState;
  std::string title;  // at most 63 characters
  uint8_t titleAttr = 0;
  uint8_t frameAttr = 0;
  // The outer rectangle, frame included: absolute corners counted from 0.
  int left = 0, top = 0, right = 0, bottom = 0;
  // The cells under the outer rectangle, row by row from the top, each as
  // its character byte followed by its attribute byte.
  std::vector<uint8_t> savedScreen;
};

// Empties the stack (start-up, before the first window opens).
void InitWindowStack();

// Pushes a window over the screen columns x1..x2 and rows y1..y2 (absolute,
// from 1, frame included) with the title centred in its top edge. On return
// the current text window is the interior, cursor at its home; the interior
// still shows what was there, in whatever colours: callers set their
// attribute and clear it themselves.
void OpenWindow(int x1, int y1, int x2, int y2, std::string_view title, uint8_t titleAttr, uint8_t frameAttr);

// Pops the top window: its cells and the text output state come back as
// they were before it opened, and the window below turns active again.
// Does nothing when no window is open.
void CloseWindow();

// Redraws the top window's frame: active - double set, title in the title
// attribute; inactive - single set, title in the frame attribute.
void SetTopFrameActive(bool active);

// The top window, or null while none is open.
const TextWindow* TopWindow();
int OpenWindowCount();

}  // namespace screen
