#pragma once
// The row pickers: a highlight bar over a list the caller has already
// written, one choice per row from row y1 to row y2 of the current text
// window. The bar covers the x2 - x1 cells from column x1 and is drawn by
// flipping the mask bits of their attributes (40h flips the background's
// red bit, 20h its green bit). Up and Down move it, a hot key jumps to its
// row (Enter still has to be pressed), Enter chooses.
//
// The cursor is hidden while a picker runs and has the normal shape after;
// every toggled cell is restored.
#include <cstdint>
#include <string_view>

namespace screen {

// What SelectRow gives for Esc.
inline constexpr uint8_t NoRowChosen = 255;

// The index of the chosen row (0 = row y1), or NoRowChosen for Esc. The bar
// starts on row initial, kept inside the list (0 when negative, the last
// row when beyond it). Hot key n (from 1) stands for row n - 1; a hot key
// beyond the last row does nothing.
[[nodiscard]] uint8_t SelectRow(int x1, int y1, int x2, int y2, int initial, uint8_t mask, std::string_view hotKeys);
// The same, but the hot keys that are also in choosingKeys choose their row
// at once, as Enter on it would: what is typed next goes to what the row
// opens.
[[nodiscard]] uint8_t SelectRowChoosing(int x1, int y1, int x2, int y2, int initial, uint8_t mask,
                                        std::string_view hotKeys, std::string_view choosingKeys);
// The same as SelectRow, but Esc gives the row the bar started on.
[[nodiscard]] uint8_t SelectRowKeep(int x1, int y1, int x2, int y2, int initial, uint8_t mask,
                                    std::string_view hotKeys);

// The position (from 1) of the upper-cased key in the hot-key string (which
// is written in upper case), 0 when absent.
int HotKeyIndex(std::string_view hotKeys, uint8_t key);

}  // namespace screen
