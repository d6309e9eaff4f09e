#include "platform/text_output.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <string>

#include "harness/keys.h"
#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "platform/doorbell.h"
#include "platform/video_memory.h"

namespace platform {
namespace {

using harness::ScreenBytes;

class TextOutputTest : public ::testing::Test {
 protected:
  harness::TestMachine machine;
};

TEST_F(TextOutputTest, PositionsAreWindowRelativeAndOutsidePositionsAreIgnored) {
  Window(11, 6, 20, 8);
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  GotoXY(3, 2);
  Write("ab");
  EXPECT_EQ(ScreenBytes(13, 7, 2), "ab");
  GotoXY(11, 1);  // past the right edge: ignored
  EXPECT_EQ(WhereX(), 5);
  EXPECT_EQ(WhereY(), 2);
  GotoXY(1, 4);  // below the bottom: ignored
  EXPECT_EQ(WhereY(), 2);
  EXPECT_EQ(Video().CursorColumn(), 14);
  EXPECT_EQ(Video().CursorRow(), 6);
  Window(30, 5, 20, 8);  // crossed corners: ignored
  EXPECT_EQ(WindowWidth(), 10);
  EXPECT_EQ(WindowHeight(), 3);
}

TEST_F(TextOutputTest, WritingWrapsAtTheRightEdgeAndTheLastCellScrollsAtOnce) {
  Window(1, 1, 5, 2);
  Write("1234567890");  // fills both rows; the last cell scrolls the window
  EXPECT_EQ(ScreenBytes(1, 1, 5), "67890");
  EXPECT_EQ(ScreenBytes(1, 2, 5), "     ");
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 2);
  EXPECT_EQ(ScreenBytes(6, 1, 1), " ") << "nothing outside the window";
}

TEST_F(TextOutputTest, ControlCharactersMoveTheCursorLikeThePc) {
  Window(1, 1, 10, 3);
  Write("abc\bX");
  EXPECT_EQ(ScreenBytes(1, 1, 3), "abX");
  Write("\rZ");
  EXPECT_EQ(ScreenBytes(1, 1, 3), "ZbX");
  WriteLn();
  Write("q");
  EXPECT_EQ(ScreenBytes(1, 2, 1), "q");
  Write(std::string_view("\x01\x7f", 2));  // glyph codes are written, not acted on
  EXPECT_EQ(ScreenBytes(2, 2, 2), std::string("\x01\x7f", 2));
}

TEST_F(TextOutputTest, ColoursAndClearingUseTheCurrentAttribute) {
  TextBackground(2);
  TextColor(15);
  EXPECT_EQ(TextAttr(), 0x2F);
  TextColor(16 + 4);  // above 15: blink
  EXPECT_EQ(TextAttr(), 0xA4);
  TextColor(15);
  Window(2, 2, 4, 3);
  ClrScr();
  EXPECT_EQ(harness::AttributeAt(2, 2), 0x2F);
  EXPECT_EQ(harness::AttributeAt(4, 3), 0x2F);
  EXPECT_EQ(harness::AttributeAt(5, 3), 0x07);
  GotoXY(2, 1);
  SetTextAttr(0x4E);
  ClrEol();
  EXPECT_EQ(harness::AttributeAt(2, 2), 0x2F);
  EXPECT_EQ(harness::AttributeAt(3, 2), 0x4E);
  EXPECT_EQ(harness::AttributeAt(4, 2), 0x4E);
}

TEST_F(TextOutputTest, SavedStateComesBackExactly) {
  Window(10, 10, 30, 15);
  GotoXY(4, 3);
  SetTextAttr(0x1E);
  TextState saved = GetTextState();
  EXPECT_EQ(saved.left, 9);
  EXPECT_EQ(saved.bottom, 14);
  EXPECT_EQ(saved.cursorColumn, 4);
  Window(1, 1, 80, 25);
  SetTextAttr(0x07);
  SetTextState(saved);
  EXPECT_EQ(WhereX(), 4);
  EXPECT_EQ(WhereY(), 3);
  EXPECT_EQ(TextAttr(), 0x1E);
  EXPECT_EQ(WindowWidth(), 21);
}

TEST_F(TextOutputTest, ReadLineEchoesAndTakesOnlyStorableCharactersUpToTheLimit) {
  std::string line;
  machine.Run([&] {
    GotoXY(5, 3);
    line = ReadLine(4);
  });
  machine.Type("ab\t");
  machine.Press(harness::keys::F(1));
  machine.Type("cdef");
  machine.Press(harness::keys::Backspace);
  machine.Type("g");
  machine.Press(harness::keys::Enter);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(line, "abcg");
  EXPECT_EQ(ScreenBytes(5, 3, 5), "abcg ");
}

bool Rang(Doorbell& bell) {
  pollfd fd{bell.Fd(), POLLIN, 0};
  bool rang = poll(&fd, 1, 0) > 0;
  bell.Drain();
  return rang;
}

TEST_F(TextOutputTest, ABatchReachesTheScreenAtItsEndAsOneChange) {
  Doorbell bell;
  Video().SetDoorbell(&bell);
  Video().TakeDirty();
  bell.Drain();
  Video().Write(79, 24, MakeCell('*', 0x1E));  // written directly meanwhile: stays
  Video().TakeDirty();
  bell.Drain();
  {
    TextBatch batch;
    Window(1, 19, 61, 25);
    ClrScr();
    for (int line = 1; line <= 12; ++line) {
      if (line > 1) WriteLn();
      Write("line " + std::to_string(line));
    }
    EXPECT_EQ(ScreenBytes(1, 19, 6), "      ") << "nothing on the screen yet";
    EXPECT_FALSE(Rang(bell));
  }
  EXPECT_TRUE(Rang(bell));
  EXPECT_EQ(ScreenBytes(1, 19, 6), "line 6");
  EXPECT_EQ(ScreenBytes(1, 25, 7), "line 12");
  EXPECT_EQ(Video().CursorColumn(), 7);
  EXPECT_EQ(Video().CursorRow(), 24);
  EXPECT_EQ(ScreenBytes(80, 25, 1), "*");
  Video().SetDoorbell(nullptr);
}

}  // namespace
}  // namespace platform
