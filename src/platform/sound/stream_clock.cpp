#include "platform/sound/stream_clock.h"

#include <algorithm>
#include <cmath>

namespace platform::sound {
namespace {
// A step of the origin larger than this is an underrun or a restart, not jitter.
constexpr double JumpNanoseconds = 20e6;
// The share of each new reading taken into the origin.
constexpr double Smoothing = 1.0 / 64;
}  // namespace

StreamClock::StreamClock(int sampleRate, int64_t latencyNanoseconds, int64_t marginNanoseconds)
    : frameNanoseconds_(1e9 / sampleRate),
      latency_(static_cast<double>(latencyNanoseconds)),
      margin_(static_cast<double>(marginNanoseconds)) {}

void StreamClock::Observe(int64_t framesWritten, int64_t delayFrames, int64_t monotonicNow) {
  double origin =
      static_cast<double>(monotonicNow) + static_cast<double>(delayFrames - framesWritten) * frameNanoseconds_;
  if (!anchored_ || std::fabs(origin - origin_) > JumpNanoseconds) {
    origin_ = origin;
    anchored_ = true;
  } else {
    origin_ += (origin - origin_) * Smoothing;
  }
  latency_ = std::max(latency_, static_cast<double>(delayFrames) * frameNanoseconds_ + margin_);
}

int64_t StreamClock::FrameFor(int64_t monotonicNanoseconds) const {
  return std::llround((static_cast<double>(monotonicNanoseconds) + latency_ - origin_) / frameNanoseconds_);
}

}  // namespace platform::sound
