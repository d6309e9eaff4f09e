#pragma once
// A machine for the toolkit tests: the window stack emptied as at start-up,
// helpers that run toolkit code on the foreground thread, push keys and
// read the screen back.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "harness/keys.h"
#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "platform/cp437.h"
#include "platform/text_output.h"
#include "platform/video_memory.h"
#include "screen/edit_field.h"
#include "screen/window_stack.h"

namespace screen::testing {

class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() {
    InitWindowStack();
    FieldChanged = false;
  }

  // Runs body on the foreground and waits for it to end.
  void OnForeground(std::function<void()> body) {
    machine.Run(std::move(body));
    ASSERT_TRUE(machine.WaitEnded()) << "the foreground did not end";
  }
  // Starts body on the foreground and waits until it asks for a key.
  void Start(std::function<void()> body) {
    machine.Run(std::move(body));
    ASSERT_TRUE(machine.WaitIdle()) << "the foreground hangs";
  }
  // Presses keys, then waits until the foreground waits again (or ended).
  void Press(std::initializer_list<harness::Key> keys) {
    for (harness::Key key : keys) machine.Press(key);
    ASSERT_TRUE(machine.WaitIdle());
  }
  void Type(std::string_view text) {
    machine.Type(text);
    ASSERT_TRUE(machine.WaitIdle());
  }
  void Finish() { ASSERT_TRUE(machine.WaitEnded()) << "the foreground did not end"; }

  harness::TestMachine machine;
};

// Code page bytes of a text written in UTF-8 (box characters and all).
inline std::string Cp(std::string_view utf8) { return platform::Utf8ToCp437(utf8); }

// The cursor as an absolute screen position from 1.
struct ScreenPosition {
  int column, row;
  friend bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};
inline ScreenPosition CursorPosition() {
  return {platform::Video().CursorColumn() + 1, platform::Video().CursorRow() + 1};
}
inline std::ostream& operator<<(std::ostream& out, const ScreenPosition& p) {
  return out << "(" << p.column << ", " << p.row << ")";
}

inline bool SameTextState(const platform::TextState& a, const platform::TextState& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom &&
         a.cursorColumn == b.cursorColumn && a.cursorRow == b.cursorRow && a.attribute == b.attribute;
}

// A screen where every cell differs from its neighbours, so a misplaced
// restore shows: letters shifted by three on every row, in four colours.
inline uint8_t PatternAttribute(int column, int row) {  // absolute, from 0
  constexpr uint8_t colours[4] = {0x07, 0x1E, 0x70, 0x2F};
  return colours[(column / 2 + row) % 4];
}
inline void FillPattern() {
  for (int r = 0; r < platform::ScreenRows; ++r) {
    for (int c = 0; c < platform::ScreenColumns; ++c) {
      auto character = static_cast<uint8_t>('a' + (c + 3 * r) % 26);
      platform::Video().Write(c, r, platform::MakeCell(character, PatternAttribute(c, r)));
    }
  }
}

}  // namespace screen::testing
