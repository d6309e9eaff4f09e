#include "screen/edit_field.h"

#include <string>
#include <vector>

#include "screen/direct_output.h"
#include "screen/toolkit_fixture.h"

namespace screen::testing {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;
namespace keys = harness::keys;

// A dialog window (columns 45..72, rows 10..13 with the frame, as the time
// check opens it) with the field at interior (9, 1): screen column 54, row 11.
class EditFieldTest : public ToolkitTest {
 protected:
  static constexpr int FieldColumn = 54;
  static constexpr int FieldRow = 11;

  void StartEditing(std::string preset, int width) {
    text = std::move(preset);
    Start([this, width] {
      OpenWindow(45, 10, 72, 13, " GMT OK? ", 0x0A, 0x0B);
      platform::TextBackground(2);
      platform::ClrScr();
      FastFill(1, 1, 26, '.', 0x2F);
      result = EditField(9, 1, width, text);
    });
  }
  std::string Field(int count) { return ScreenBytes(FieldColumn, FieldRow, count); }
  ScreenPosition FieldCursor(int offset) { return {FieldColumn + offset, FieldRow}; }

  std::string text;
  EditResult result = EditResult::NotEnded;
};

TEST_F(EditFieldTest, AnEmptyFieldShowsBlanksAndTypingIsUpperCased) {
  StartEditing("", 5);
  EXPECT_EQ(Field(6), "     .");
  EXPECT_EQ(CursorPosition(), FieldCursor(0));
  Type("a&z");
  EXPECT_EQ(Field(6), "A&Z  .");
  EXPECT_EQ(AttributeAt(FieldColumn, FieldRow), 0x27) << "written in the current attribute";
  EXPECT_EQ(CursorPosition(), FieldCursor(3));
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(result, EditResult::Enter);
  EXPECT_EQ(text, "A&Z");
  EXPECT_TRUE(FieldChanged);
}

TEST_F(EditFieldTest, TypingOverwritesAtTheCursor) {
  StartEditing("1200", 5);
  EXPECT_EQ(Field(5), "1200.") << "a text is shown as it is, without padding";
  Press({keys::Right});
  Type("3");
  EXPECT_EQ(Field(4), "1300");
  EXPECT_EQ(CursorPosition(), FieldCursor(2));
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(text, "1300");
}

TEST_F(EditFieldTest, AFullFieldTakesNothingUntilACharacterIsDeleted) {
  StartEditing("ABCD", 4);
  Press({keys::Right, keys::Right});
  Type("x");
  EXPECT_EQ(Field(5), "ABCD.");
  Press({keys::Del});
  EXPECT_EQ(Field(5), "ABD .") << "rewritten with one blank after it";
  EXPECT_EQ(CursorPosition(), FieldCursor(2));
  Type("x");
  EXPECT_EQ(Field(5), "ABX .");
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(text, "ABX");
}

TEST_F(EditFieldTest, BackspaceRemovesTheLastCharacterWhereverTheCursorIs) {
  StartEditing("ABCD", 8);
  EXPECT_EQ(CursorPosition(), FieldCursor(0));
  Press({keys::Backspace});
  EXPECT_EQ(Field(9), "ABC     .");
  EXPECT_EQ(CursorPosition(), FieldCursor(3));
  Type("E");
  EXPECT_EQ(Field(5), "ABCE ") << "the position is after the text now";
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(text, "ABCE");
  EXPECT_TRUE(FieldChanged);
}

TEST_F(EditFieldTest, RightGoesPastTheEndOfTheTextAndATypedCharacterIsAppended) {
  StartEditing("AB", 6);
  Press({keys::Right, keys::Right, keys::Right, keys::Right, keys::Right, keys::Right, keys::Right});
  EXPECT_EQ(CursorPosition(), FieldCursor(5)) << "up to the last cell of the field";
  Press({keys::Left});
  EXPECT_EQ(CursorPosition(), FieldCursor(4));
  Type("c");
  EXPECT_EQ(Field(4), "ABC.");
  Press({keys::Left, keys::Left, keys::Left, keys::Left, keys::Left, keys::Left, keys::Left});
  EXPECT_EQ(CursorPosition(), FieldCursor(0));
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(text, "ABC");
}

struct EndCase {
  harness::Key key;
  EditResult result;
};

TEST_F(EditFieldTest, TheEndingKeysGiveTheirResultsAndLeaveTheText) {
  const std::vector<EndCase> cases = {
      {keys::Enter, EditResult::Enter}, {keys::Tab, EditResult::Tab}, {keys::Up, EditResult::Up},
      {keys::Down, EditResult::Down},   {keys::Esc, EditResult::Esc},
  };
  for (const auto& c : cases) {
    StartEditing("0959", 5);
    Press({c.key});
    Finish();
    EXPECT_EQ(result, c.result) << "result " << static_cast<int>(c.result);
    EXPECT_EQ(text, "0959");
    EXPECT_EQ(Field(5), "0959.") << "the field is not redrawn on exit";
  }
}

TEST_F(EditFieldTest, OtherKeysAreIgnored) {
  StartEditing("AB", 6);
  Type("!%{~\x01\x7F\xE1");
  Press({keys::F(1), keys::Home, keys::CtrlEnter});
  EXPECT_EQ(Field(6), "AB....");
  EXPECT_EQ(CursorPosition(), FieldCursor(0));
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(text, "AB");
  EXPECT_FALSE(FieldChanged);
}

}  // namespace
}  // namespace screen::testing
