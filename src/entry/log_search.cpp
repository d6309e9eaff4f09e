#include "entry/log_search.h"

#include <string>

#include "entry/entry_state.h"
#include "entry/log_browsing.h"
#include "logbook/band_log.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "screen/edit_field.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"

namespace core {
namespace {

constexpr std::size_t ComparedLength = 12;
constexpr int TypedWidth = 14;
constexpr int CallColumn = 8;

bool Contains(std::string_view haystack, std::string_view needle) {
  return !needle.empty() && haystack.find(needle) != std::string_view::npos;
}

// The text to look for, upper-cased; empty when the operator gave up with Esc.
std::string ReadSearchText() {
  screen::OpenWindow(22, 22, 50, 24, " SEARCH IN THE LOG ", 11, 12);
  platform::ClrScr();
  platform::TextColor(15);
  std::string text;
  do {
    if (screen::EditField(3, 1, TypedWidth, text) == screen::EditResult::Esc) {
      text.clear();
      break;
    }
  } while (text.empty());
  screen::CloseWindow();
  return screen::UpperAscii(text);
}

// Walks back with the browsing step of the Up key until a match or contact 1.
void WalkBackToMatch(std::string_view text) {
  while (CurrentIndex > 1) {
    LineUp();
    if (CurrentIndex == 1 || ContactMatches(CurrentIndex, text)) return;
  }
}

// True when the operator asked for the next match (any key but Esc).
bool WantsNextMatch() {
  uint8_t key = platform::ReadKey();
  if (key == 0) {
    platform::ReadKey();  // an extended key is read whole
    return true;
  }
  return key != platform::ascii::Esc;
}

}  // namespace

bool ContactMatches(int index, std::string_view text) {
  text = text.substr(0, ComparedLength);
  if (text.empty()) return false;
  const QsoRecord& contact = Record(index);
  return screen::RemoveChar(contact.Nr.View(), ' ') == text || Contains(contact.Call.View(), text) ||
         Contains(contact.Loc.View(), text);
}

void SearchLog() {
  std::string text = ReadSearchText();
  if (text.empty()) return;
  screen::CursorShape(screen::CursorStyle::HalfBlock);
  for (;;) {
    WalkBackToMatch(text);
    if (CurrentIndex <= 1) {
      platform::GotoXY(CallColumn, 1);
      break;
    }
    platform::GotoXY(CallColumn, screen::EntryRow);
    if (!WantsNextMatch()) break;
  }
  screen::FlushKeyboard();
  RestoreEntryCursorShape();
  platform::GotoXY(CallColumn, screen::EntryRow);
}

}  // namespace core
