#include "screen/edit_field.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "screen/read_key_code.h"
#include "screen/text_helpers.h"

namespace screen {

bool FieldChanged = false;
int EditFieldPosition = 1;

namespace {

struct Field {
  int x, y, width;
  std::string& text;
};

void WriteFrom(const Field& field, std::string_view text) {
  platform::GotoXY(field.x, field.y);
  platform::Write(text);
}

std::size_t Length(const Field& field) { return field.text.size(); }

bool Typeable(uint8_t key) { return key == ' ' || (key >= '&' && key <= 'z'); }

void TypeCharacter(Field& field, uint8_t key) {
  if (Length(field) >= static_cast<std::size_t>(field.width)) return;  // a full field takes nothing
  FieldChanged = true;
  auto at = static_cast<std::size_t>(EditFieldPosition - 1);
  if (at < Length(field)) {
    field.text[at] = static_cast<char>(key);
  } else {
    field.text += static_cast<char>(key);
  }
  WriteFrom(field, field.text);
  platform::GotoXY(field.x + EditFieldPosition, field.y);
  ++EditFieldPosition;
}

void RemoveLastCharacter(Field& field) {
  if (!field.text.empty()) field.text.pop_back();
  WriteFrom(field, std::string(static_cast<std::size_t>(field.width), ' '));
  EditFieldPosition = static_cast<int>(Length(field)) + 1;
  WriteFrom(field, field.text);
}

void DeleteAtCursor(Field& field) {
  auto at = static_cast<std::size_t>(EditFieldPosition - 1);
  if (at < Length(field)) field.text.erase(at, 1);
  WriteFrom(field, field.text + " ");
  platform::GotoXY(field.x + EditFieldPosition - 1, field.y);
}

void MoveCursor(Field& field, int step) {
  if (step < 0 && EditFieldPosition > 1) --EditFieldPosition;
  if (step > 0 && EditFieldPosition < field.width) ++EditFieldPosition;
  platform::GotoXY(field.x + EditFieldPosition - 1, field.y);
}

}  // namespace

EditResult EditField(int x, int y, int width, std::string& text) {
  Field field{x, y, std::clamp(width, 1, 255), text};
  EditResult code = EditResult::NotEnded;
  EditFieldPosition = 1;
  WriteFrom(field, text.empty() ? std::string(static_cast<std::size_t>(field.width), ' ') : text);
  platform::GotoXY(x, y);

  while (code == EditResult::NotEnded) {
    uint16_t key = ReadKeyCode();
    if (IsExtendedKeyCode(key)) {
      switch (key) {
        case KeyCodeDel:
          DeleteAtCursor(field);
          break;
        case KeyCodeLeft:
          MoveCursor(field, -1);
          break;
        case KeyCodeRight:
          MoveCursor(field, +1);
          break;
        case KeyCodeUp:
          code = EditResult::Up;
          break;
        case KeyCodeDown:
          code = EditResult::Down;
          break;
        default:
          break;
      }
      continue;
    }
    uint8_t character = UpperAsciiChar(static_cast<uint8_t>(key));
    if (character == KeyCodeEnter) {
      code = EditResult::Enter;
    } else if (character == KeyCodeEsc) {
      code = EditResult::Esc;
    } else if (character == KeyCodeTab) {
      code = EditResult::Tab;
    } else if (character == KeyCodeBackspace) {
      RemoveLastCharacter(field);
    } else if (Typeable(character)) {
      TypeCharacter(field, character);
    }
  }
  return code;
}

}  // namespace screen
