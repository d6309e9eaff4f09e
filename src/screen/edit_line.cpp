#include "screen/edit_line.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "screen/direct_output.h"
#include "screen/read_key_code.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"

namespace screen {

std::string EditLine(int x, int y, int width, std::string_view preset) {
  width = std::max(width, 1);
  std::string text(preset);
  auto show = [&](std::string_view cursor) {
    ClearField(x, y, width + 1);
    WriteAt(x, y, text + std::string(cursor));
  };
  show("_");

  uint8_t key = platform::ReadKey();
  if (key == 0) FlushKeyboard();  // the scan code and whatever else is pending
  if (StorableCharacter(key)) text = std::string(1, static_cast<char>(key));

  for (;;) {
    if (key == KeyCodeEnter) break;
    if (key == KeyCodeEsc) {
      text.clear();
      break;
    }
    show("_");
    key = platform::ReadKey();
    if (key == KeyCodeBackspace) {
      if (!text.empty()) text.pop_back();
    } else if (key == 0) {
      FlushKeyboard();
    } else if (StorableCharacter(key)) {
      text += static_cast<char>(key);
    }
    if (text.size() >= static_cast<std::size_t>(width) + 1) text.erase(0, 1);
  }

  show("");
  return text;
}

}  // namespace screen
