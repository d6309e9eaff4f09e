// The tone renderer: soft edges on every start and stop, nothing after a
// stop, and no jump anywhere, however the changes fall.
#include "platform/sound/tone_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace platform::sound {
namespace {

constexpr int Edge = ToneRenderer::EdgeSamples;
constexpr double Amplitude = ToneRenderer::Amplitude;

// The level of the raised-cosine edge k samples into it.
double EdgeLevel(int k) { return 0.5 * (1 - std::cos(std::numbers::pi * k / Edge)); }

std::vector<int16_t> RenderAll(ToneRenderer& renderer, size_t count) {
  std::vector<int16_t> samples(count);
  // In uneven blocks, as a sound device asks for them.
  for (size_t done = 0, block = 1; done < count; done += block, block = block * 3 % 997 + 1) {
    renderer.Render(samples.data() + done, std::min(block, count - done));
  }
  return samples;
}

int MostAbsolute(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int most = 0;
  for (size_t i = from; i < to; ++i) most = std::max(most, std::abs(samples[i]));
  return most;
}

TEST(ToneRenderer, StartRisesAndStopFallsOverFiveMilliseconds) {
  EXPECT_EQ(Edge, 240);
  ToneRenderer renderer;
  renderer.Schedule(1000, 700);
  renderer.Schedule(6000, 0);
  std::vector<int16_t> samples = RenderAll(renderer, 9000);

  EXPECT_EQ(MostAbsolute(samples, 0, 1000), 0);
  for (int k = 0; k < Edge; ++k) {
    EXPECT_LE(std::abs(samples[1000 + k]), Amplitude * EdgeLevel(k) + 1) << "rising, sample " << k;
    EXPECT_LE(std::abs(samples[6000 + k]), Amplitude * EdgeLevel(Edge - k) + 1) << "falling, sample " << k;
  }
  EXPECT_LT(MostAbsolute(samples, 1000, 1000 + Edge / 4), 0.16 * Amplitude) << "a soft start, not a step";
  EXPECT_GT(MostAbsolute(samples, 1000 + Edge / 2, 1000 + Edge), 0.6 * Amplitude);
  EXPECT_GE(MostAbsolute(samples, 1000 + Edge, 6000), 0.99 * Amplitude) << "full level once the edge is over";
  EXPECT_GT(MostAbsolute(samples, 6000, 6000 + Edge / 4), 0.8 * Amplitude) << "a soft stop, not a cut";
  EXPECT_EQ(MostAbsolute(samples, 6000 + Edge, samples.size()), 0) << "silence after the stop edge";
}

TEST(ToneRenderer, NoJumpWhenEdgesReverseOrTheFrequencyChanges) {
  ToneRenderer renderer;
  renderer.Schedule(0, 700);
  renderer.Schedule(100, 0);      // stop halfway up
  renderer.Schedule(150, 700);    // start again halfway down
  renderer.Schedule(3000, 1000);  // a higher tone while sounding
  renderer.Schedule(3333, 600);
  renderer.Schedule(5000, 0);
  renderer.Schedule(5000, 1000);  // two changes on one sample: the last one counts
  renderer.Schedule(8000, 0);
  std::vector<int16_t> samples = RenderAll(renderer, 9000);

  // A sine of f Hz moves at most A * 2 pi f / 48000 per sample; the edge
  // adds at most A * pi / (2 * 240).
  double mostStep = Amplitude * (2 * std::numbers::pi * 1000 / 48000 + std::numbers::pi / (2 * Edge)) + 2;
  for (size_t i = 1; i < samples.size(); ++i) {
    ASSERT_LE(std::abs(samples[i] - samples[i - 1]), mostStep) << "jump at sample " << i;
  }
  EXPECT_GT(MostAbsolute(samples, 5000, 8000), 0.99 * Amplitude) << "the 1000 Hz start after the stop took effect";
  EXPECT_EQ(MostAbsolute(samples, 8000 + Edge, samples.size()), 0);
}

TEST(ToneRenderer, TimesBecomeTheNearestSample) {
  EXPECT_EQ(SampleAt(0), 0);
  EXPECT_EQ(SampleAt(500'000'000), 24000);
  EXPECT_EQ(SampleAt(4'992'532), 240) << "one tick at 200.3 Hz is 239.64 samples";
  EXPECT_EQ(SampleAt(10'400), 0);
  EXPECT_EQ(SampleAt(10'417), 1);
  EXPECT_EQ(SampleAt(3'600'000'000'000 + 20'833), 172'800'001) << "an hour in, still exact";
}

}  // namespace
}  // namespace platform::sound
