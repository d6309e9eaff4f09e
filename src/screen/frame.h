#pragma once
// Window frames: eight code page 437 characters around a rectangle, with a
// title centred over the top edge.
#include <cstdint>
#include <string_view>

namespace screen {

struct FrameSet {
  uint8_t topLeft, top, topRight, left, right, bottomLeft, bottom, bottomRight;
};

// ┌ ─ ┐ │ │ └ ─ ┘ for the windows below the top one.
inline constexpr FrameSet SingleFrame{218, 196, 191, 179, 179, 192, 196, 217};
// ╔ ═ ╗ ║ ║ ╚ ═ ╝ for the active (top) window.
inline constexpr FrameSet DoubleFrame{201, 205, 187, 186, 186, 200, 205, 188};

// Titles are cut to this many characters (and then to the top edge).
inline constexpr std::size_t MaxTitleLength = 63;

// Draws a frame on the cells of an absolute rectangle (corners counted
// from 0), straight into video memory; the text output is not touched.
void DrawFrameAt(int left, int top, int right, int bottom, std::string_view title, const FrameSet& frame,
                 uint8_t titleAttr, uint8_t frameAttr);

// Draws a frame around the whole current text window, then shrinks the
// text window by one cell on every side (cursor at its home). A text window
// smaller than 3 x 3 has no room for a frame and is left alone.
void DrawFrame(std::string_view title, const FrameSet& frame, uint8_t titleAttr, uint8_t frameAttr);

}  // namespace screen
