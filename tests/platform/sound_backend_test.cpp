// Choosing the sound backend: a device that is not there falls back to no
// sound with one notice; the ALSA stream runs and closes cleanly; the
// stream clock puts every change the same time after it happened.
#include <gtest/gtest.h>

#include "harness/test_machine.h"
#include "platform/notices.h"
#include "platform/sound/stream_clock.h"
#include "platform/speaker.h"

namespace platform {
namespace {

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TEST(SoundBackend, NoneIsSilentWithoutANotice) {
  harness::TestMachine machine;
  TakeNotices();
  SelectSoundBackend("none");
  EXPECT_TRUE(SoundBackendIsNull());
  EXPECT_FALSE(HasNotices());
}

TEST(SoundBackend, AMissingDeviceFallsBackToNoSoundWithOneNotice) {
  harness::TestMachine machine;
  TakeNotices();
  SelectSoundBackend("zentclog-no-such-device");
  EXPECT_TRUE(SoundBackendIsNull());
  auto notices = TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(StartsWith(notices[0], "No sound device \"zentclog-no-such-device\" (") ||
              StartsWith(notices[0], "No sound: this build has no ALSA sound devices"))
      << notices[0];
  EXPECT_TRUE(notices[0].ends_with(")") || notices[0].ends_with("devices")) << "whole: " << notices[0];
  Sound(700);
  NoSound();
}

// ALSA's own "null" device takes a stream without any sound hardware.
TEST(SoundBackend, AlsaStreamStartsPlaysAndCloses) {
  harness::TestMachine machine;
  TakeNotices();
  SelectSoundBackend("null");
  if (SoundBackendIsNull()) GTEST_SKIP() << "no ALSA in this build: " << TakeNotices().front();
  EXPECT_FALSE(HasNotices());
  for (int i = 0; i < 50; ++i) {
    Sound(i % 2 == 0 ? 700 : 0);
  }
  NoSound();
  CloseSound();
  EXPECT_TRUE(SoundBackendIsNull());
  EXPECT_FALSE(HasNotices());
}

TEST(StreamClock, EveryChangeIsHeardTheLatencyAfterItHappened) {
  constexpr int64_t Ms = 1'000'000;
  // 48 frames per millisecond; 30 ms latency, 10 ms margin.
  sound::StreamClock clock(48000, 30 * Ms, 10 * Ms);
  // 4800 frames written, 960 (20 ms) still queued at 1 s: frame 4800 is
  // heard at 1.020 s, so frame 0 was heard at 0.920 s.
  clock.Observe(4800, 960, 1000 * Ms);
  EXPECT_EQ(clock.FrameFor(1000 * Ms), 4800 + 10 * 48) << "heard at 1.030 s";
  EXPECT_EQ(clock.FrameFor(1005 * Ms), 4800 + 15 * 48);
  // The writer wakes 2 ms late: the same stream, the same answer.
  clock.Observe(5040, 864, 1007 * Ms);
  EXPECT_EQ(clock.FrameFor(1005 * Ms), 4800 + 15 * 48);
  // An underrun: the stream restarts 100 ms later than it should have.
  clock.Observe(5280, 960, 1110 * Ms);
  EXPECT_EQ(clock.FrameFor(1110 * Ms), 5280 + 10 * 48);
  // A device that keeps more queued than expected makes the latency grow.
  clock.Observe(5280 + 4800, 1920, 1210 * Ms);
  EXPECT_EQ(clock.LatencyNanoseconds(), 50 * Ms);
}

}  // namespace
}  // namespace platform
