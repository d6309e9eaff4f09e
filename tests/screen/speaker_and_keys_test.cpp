#include "screen/speaker_and_keys.h"

#include <atomic>
#include <chrono>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "screen/toolkit_fixture.h"

namespace screen::testing {
namespace {

class SpeakerAndKeysTest : public ToolkitTest {};

struct ShapeCase {
  CursorStyle style;
  uint8_t start, end;
  bool hidden;
};

TEST_F(SpeakerAndKeysTest, CursorShapesSetTheirScanLines) {
  const std::vector<ShapeCase> cases = {
      {CursorStyle::Hidden, 0x20, 0x20, true},   {CursorStyle::Normal, 6, 7, false},
      {CursorStyle::HalfBlock, 3, 6, false},     {CursorStyle::Insert, 0, 31, false},
      {CursorStyle::Overwrite, 30, 31, false},
  };
  for (const auto& c : cases) {
    OnForeground([&] {
      CursorShape(c.style);
      platform::CursorLines lines = platform::Video().Cursor();
      EXPECT_EQ(lines.start, c.start);
      EXPECT_EQ(lines.end, c.end);
      EXPECT_EQ(lines.Hidden(), c.hidden);
    });
  }
}

TEST_F(SpeakerAndKeysTest, BeepGoesOnAtOnce) {
  // The tone is queued to the speaker (here: no sound device at all).
  int64_t waited = -1;
  OnForeground([&] {
    int64_t start = platform::MonotonicNanoseconds();
    Beep(880, 250);
    waited = platform::MonotonicNanoseconds() - start;
  });
  EXPECT_EQ(waited, 0);
  EXPECT_EQ(platform::SpeakerHertz(), 0);
}

TEST_F(SpeakerAndKeysTest, LongWaitsDoNotOverflowTheMicrosecondCount) {
  int64_t waited = 0;
  OnForeground([&] {
    int64_t start = platform::MonotonicNanoseconds();
    BiosWait(5'000'000);  // 5000 s: 5e9 microseconds do not fit 32 bits
    waited = platform::MonotonicNanoseconds() - start;
  });
  EXPECT_EQ(waited, int64_t{5'000'000} * 1'000'000);
}

TEST_F(SpeakerAndKeysTest, FlushKeyboardDiscardsEveryPendingKey) {
  machine.Type("abc");
  machine.Press(harness::keys::F(1));
  bool pending = true;
  OnForeground([&] {
    FlushKeyboard();
    pending = platform::KeyPressed();
  });
  EXPECT_FALSE(pending);
}

}  // namespace
}  // namespace screen::testing
