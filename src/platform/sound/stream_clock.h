#pragma once
// Where a moment falls in a sound stream that plays without a break.
//
// The device tells how many frames wait before the next one written is
// heard (its delay), so frame W is heard at now + delay. The clock keeps
// the time at which frame 0 was heard (the origin), smoothed over many
// periods so that the writer's own wake-up jitter does not move it, and
// taken afresh when it jumps (after an underrun). A change stamped t goes
// to the frame heard at t + latency: every change is heard the same time
// after it was made, whenever the writer happened to run. The latency only
// grows, when the device's delay turns out longer than expected.
#include <cstdint>

namespace platform::sound {

class StreamClock {
 public:
  StreamClock(int sampleRate, int64_t latencyNanoseconds, int64_t marginNanoseconds);

  void Observe(int64_t framesWritten, int64_t delayFrames, int64_t monotonicNow);
  // The frame that is heard latency after this moment.
  int64_t FrameFor(int64_t monotonicNanoseconds) const;
  int64_t LatencyNanoseconds() const { return static_cast<int64_t>(latency_); }

 private:
  double frameNanoseconds_;
  double latency_;
  double margin_;   // how much earlier than heard a frame must be rendered
  double origin_ = 0;
  bool anchored_ = false;
};

}  // namespace platform::sound
