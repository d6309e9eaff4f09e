// The wav backend through the speaker: the file holds exactly what would
// have been heard, at the samples the fake clock's times give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "harness/test_machine.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "platform/speaker.h"

namespace platform {
namespace {

constexpr int64_t Millisecond = 1'000'000;

uint32_t LittleEndian(const std::string& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

// The stretches [first, last] of samples that are not silent; gaps shorter
// than a millisecond (a sine's zero crossings) do not split a stretch.
std::vector<std::pair<size_t, size_t>> SoundingStretches(const std::vector<int16_t>& samples) {
  std::vector<std::pair<size_t, size_t>> stretches;
  for (size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (!stretches.empty() && i - stretches.back().second <= 48) {
      stretches.back().second = i;
    } else {
      stretches.emplace_back(i, i);
    }
  }
  return stretches;
}

TEST(WavSound, SoundStartsAndStopsAtTheSamplesOfItsTimes) {
  harness::TestMachine machine;
  std::string file = machine.PathOf("TONE.WAV");
  SelectSoundBackend("wav:" + file);  // its first sample is now
  EXPECT_FALSE(SoundBackendIsNull());
  AdvanceFakeClock(100 * Millisecond);
  Sound(700);
  AdvanceFakeClock(150 * Millisecond);
  Sound(700);  // the keyer sounds again on every tick of an element
  AdvanceFakeClock(50 * Millisecond);
  NoSound();
  AdvanceFakeClock(100 * Millisecond);
  Sound(1000);
  AdvanceFakeClock(50 * Millisecond);
  NoSound();
  AdvanceFakeClock(50 * Millisecond);
  CloseSound();

  std::string bytes = machine.ReadFile("TONE.WAV");
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(LittleEndian(bytes, 4, 4), bytes.size() - 8);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(LittleEndian(bytes, 16, 4), 16u);
  EXPECT_EQ(LittleEndian(bytes, 20, 2), 1u) << "PCM";
  EXPECT_EQ(LittleEndian(bytes, 22, 2), 1u) << "mono";
  EXPECT_EQ(LittleEndian(bytes, 24, 4), 48000u);
  EXPECT_EQ(LittleEndian(bytes, 28, 4), 96000u);
  EXPECT_EQ(LittleEndian(bytes, 32, 2), 2u);
  EXPECT_EQ(LittleEndian(bytes, 34, 2), 16u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  ASSERT_EQ(LittleEndian(bytes, 40, 4), 500u * 48 * 2) << "500 ms from the start to the close";

  std::vector<int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  auto stretches = SoundingStretches(samples);
  ASSERT_EQ(stretches.size(), 2u);
  // 700 Hz from 100 ms (sample 4800) to 300 ms (14400), with its 240-sample
  // edges; the first samples of a rise round to 0.
  EXPECT_GE(stretches[0].first, 4800u);
  EXPECT_LE(stretches[0].first, 4805u);
  EXPECT_GE(stretches[0].second, 14400u + 235);
  EXPECT_LT(stretches[0].second, 14400u + 240);
  // 1000 Hz from 400 ms (19200) to 450 ms (21600).
  EXPECT_GE(stretches[1].first, 19200u);
  EXPECT_LE(stretches[1].first, 19205u);
  EXPECT_GE(stretches[1].second, 21600u + 235);
  EXPECT_LT(stretches[1].second, 21600u + 240);
}

TEST(WavSound, AFileThatCannotBeCreatedMeansNoSoundAndOneNotice) {
  harness::TestMachine machine;
  TakeNotices();
  SelectSoundBackend("wav:/no-such-directory/TONE.WAV");
  EXPECT_TRUE(SoundBackendIsNull());
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{"No sound: cannot create /no-such-directory/TONE.WAV: No such "
                                                      "file or directory"}));
  Sound(700);
  NoSound();
  CloseSound();
  EXPECT_FALSE(HasNotices());
}

}  // namespace
}  // namespace platform
