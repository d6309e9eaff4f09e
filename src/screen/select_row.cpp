#include "screen/select_row.h"

#include <algorithm>

#include "screen/direct_output.h"
#include "screen/read_key_code.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"

namespace screen {
namespace {

enum class OnEsc { NoRow, StartRow };

uint8_t PickRow(int x1, int y1, int x2, int y2, int initial, uint8_t mask, std::string_view hotKeys, OnEsc onEsc,
                std::string_view choosingKeys = {}) {
  CursorShape(CursorStyle::Hidden);
  int last = std::max(y2 - y1, 0);
  int start = std::clamp(initial, 0, last);
  int index = start;
  auto toggleBar = [&] { ToggleBar(x1, y1 + index, x2 - x1, mask); };
  toggleBar();

  uint16_t code = 0;
  for (;;) {
    code = ReadKeyCode();
    if (code == KeyCodeEnter || code == KeyCodeEsc) break;
    if (!IsExtendedKeyCode(code)) {
      int hotRow = HotKeyIndex(hotKeys, static_cast<uint8_t>(code)) - 1;
      if (hotRow >= 0 && hotRow <= last) {
        toggleBar();
        index = hotRow;
        toggleBar();
        if (HotKeyIndex(choosingKeys, static_cast<uint8_t>(code)) > 0) {
          code = KeyCodeEnter;  // chosen as Enter on its row would
          break;
        }
      }
      continue;
    }
    toggleBar();
    if (code == KeyCodeUp && index > 0) --index;
    if (code == KeyCodeDown && index < last) ++index;
    toggleBar();
  }

  toggleBar();
  CursorShape(CursorStyle::Normal);
  if (code == KeyCodeEnter) return static_cast<uint8_t>(index);
  return onEsc == OnEsc::StartRow ? static_cast<uint8_t>(start) : NoRowChosen;
}

}  // namespace

uint8_t SelectRow(int x1, int y1, int x2, int y2, int initial, uint8_t mask, std::string_view hotKeys) {
  return PickRow(x1, y1, x2, y2, initial, mask, hotKeys, OnEsc::NoRow);
}

uint8_t SelectRowChoosing(int x1, int y1, int x2, int y2, int initial, uint8_t mask, std::string_view hotKeys,
                          std::string_view choosingKeys) {
  return PickRow(x1, y1, x2, y2, initial, mask, hotKeys, OnEsc::NoRow, choosingKeys);
}

uint8_t SelectRowKeep(int x1, int y1, int x2, int y2, int initial, uint8_t mask, std::string_view hotKeys) {
  return PickRow(x1, y1, x2, y2, initial, mask, hotKeys, OnEsc::StartRow);
}

int HotKeyIndex(std::string_view hotKeys, uint8_t key) {
  std::size_t at = hotKeys.find(static_cast<char>(UpperAsciiChar(key)));
  return at == std::string_view::npos || at >= 255 ? 0 : static_cast<int>(at) + 1;
}

}  // namespace screen
