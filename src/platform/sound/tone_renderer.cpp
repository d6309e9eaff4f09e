#include "platform/sound/tone_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::sound {

void ToneRenderer::Schedule(int64_t position, uint16_t hertz) {
  int64_t earliest = scheduled_.empty() ? position_ : std::max(position_, scheduled_.back().position);
  scheduled_.push_back({std::max(position, earliest), hertz});
}

void ToneRenderer::Render(int16_t* samples, size_t count) {
  size_t done = 0;
  while (done < count) {
    while (!scheduled_.empty() && scheduled_.front().position <= position_) {
      SetTone(scheduled_.front().hertz);
      scheduled_.pop_front();
    }
    size_t run = count - done;
    if (!scheduled_.empty()) run = std::min(run, static_cast<size_t>(scheduled_.front().position - position_));
    RenderRun(samples + done, run);
    done += run;
    position_ += static_cast<int64_t>(run);
  }
}

void ToneRenderer::SetTone(uint16_t hertz) {
  if (hertz == 0 || hertz > HighestHertz) {
    keyed_ = false;
    return;
  }
  // A start from silence begins at phase 0; otherwise the sine runs on.
  if (!keyed_ && edge_ == 0) phase_ = 0;
  step_ = static_cast<double>(hertz) / SampleRate;
  keyed_ = true;
}

void ToneRenderer::RenderRun(int16_t* samples, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (!keyed_ && edge_ == 0) {
      std::fill(samples + i, samples + count, int16_t{0});
      return;
    }
    double level = 0.5 * (1.0 - std::cos(std::numbers::pi * edge_ / EdgeSamples));
    samples[i] = static_cast<int16_t>(std::lround(Amplitude * level * std::sin(2.0 * std::numbers::pi * phase_)));
    phase_ += step_;
    if (phase_ >= 1.0) phase_ -= 1.0;
    if (keyed_ && edge_ < EdgeSamples) ++edge_;
    if (!keyed_ && edge_ > 0) --edge_;
  }
}

int64_t SampleAt(int64_t nanosecondsAfterStart) {
  constexpr int64_t NsPerSecond = 1'000'000'000;
  int64_t seconds = nanosecondsAfterStart / NsPerSecond;
  int64_t rest = nanosecondsAfterStart % NsPerSecond;
  return seconds * ToneRenderer::SampleRate + (rest * ToneRenderer::SampleRate + NsPerSecond / 2) / NsPerSecond;
}

}  // namespace platform::sound
