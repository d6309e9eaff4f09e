#include "refdata/notebook_field.h"

#include "platform/key_codes.h"
#include "platform/text_output.h"
#include "screen/direct_output.h"
#include "screen/edit_field.h"
#include "screen/read_key_code.h"
#include "screen/text_helpers.h"

namespace refdata {
namespace {

constexpr std::size_t LongestCall = 14;
namespace ascii = platform::ascii;
namespace scan = platform::scan;
// An extended key that no PC key gives, taken as Esc as it always was.
constexpr uint8_t ScanCountedAsEsc = 10;

bool Typeable(uint8_t c) { return c == ' ' || (c >= '&' && c <= 'z'); }

struct NoteField {
  int x, row, width;
  bool isCall;
  std::string text;

  // The text over blanks of the field's width, straight into the cells (a
  // note read from a file may hold any byte).
  void Show() const {
    std::string shown = text;
    if (shown.size() < static_cast<std::size_t>(width)) shown.resize(static_cast<std::size_t>(width), ' ');
    screen::WriteAt(x, row, shown);
  }
  void PlaceCursor() const { platform::GotoXY(x + screen::EditFieldPosition - 1, row); }

  // True when the text changed.
  bool Type(uint8_t c) {
    if (isCall && text.size() >= LongestCall) return false;
    auto at = static_cast<std::size_t>(screen::EditFieldPosition - 1);
    if (at < text.size()) {
      text[at] = static_cast<char>(c);
    } else if (text.size() < static_cast<std::size_t>(width)) {
      text += static_cast<char>(c);
    } else {
      return false;  // past the end of a full field
    }
    ++screen::EditFieldPosition;
    return true;
  }

  bool Backspace() {
    if (text.empty()) return false;
    text.pop_back();
    screen::EditFieldPosition = static_cast<int>(text.size()) + 1;
    return true;
  }

  bool DeleteUnderCursor() {
    auto at = static_cast<std::size_t>(screen::EditFieldPosition - 1);
    if (at >= text.size()) return false;
    text.erase(at, 1);
    return true;
  }
};

}  // namespace

NoteKey EditNotebookField(int x, int row, int width, std::string text, const std::function<void(const std::string&)>& store,
                          const std::function<void()>& save) {
  // Only the call field has a save: that is how it is told from the others.
  NoteField field{x, row, width, save != nullptr, std::move(text)};
  screen::EditFieldPosition = 1;
  field.Show();
  for (;;) {
    field.PlaceCursor();
    uint16_t key = screen::ReadKeyCode();
    bool changed = false;
    if (screen::IsExtendedKeyCode(key)) {
      switch (key >> 8) {
        case scan::Up: return NoteKey::Up;
        case scan::Down: return NoteKey::Down;
        case ScanCountedAsEsc: return NoteKey::Esc;
        case scan::AltA: return NoteKey::Antenna;
        case scan::Del: changed = field.DeleteUnderCursor(); break;
        case scan::Left:
          if (screen::EditFieldPosition > 1) --screen::EditFieldPosition;
          break;
        case scan::Right:
          if (screen::EditFieldPosition < width) ++screen::EditFieldPosition;
          break;
        default: break;
      }
    } else {
      uint8_t c = screen::UpperAsciiChar(static_cast<uint8_t>(key));
      switch (c) {
        case screen::KeyCodeEnter: return NoteKey::Enter;
        case screen::KeyCodeTab: return NoteKey::Tab;
        case ascii::CtrlEnter: return NoteKey::CopyToLog;
        case screen::KeyCodeEsc: return NoteKey::Esc;
        case screen::KeyCodeBackspace:
        case ascii::CtrlBackspace:  // what many terminals send for Backspace
          changed = field.Backspace();
          break;
        case ascii::CtrlN:
          if (save) save();
          break;
        default:
          if (Typeable(c)) changed = field.Type(c);
          break;
      }
    }
    if (changed) {
      store(field.text);
      field.Show();
    }
  }
}

}  // namespace refdata
