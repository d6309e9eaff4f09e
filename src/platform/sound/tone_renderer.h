#pragma once
// What the speaker sounds like: a sine at the tone's frequency, 48 kHz
// mono 16-bit, switched on and off with 5 ms raised-cosine edges
// 0.5 (1 - cos(pi t / T)) so that neither a start nor a stop clicks. A
// frequency change while sounding keeps the phase, so it does not click
// either. Changes are scheduled at sample positions; Render() applies each
// at its sample.
//
//   Silent --start--> Rising --5 ms--> On
//     ^                 |  ^            |
//     |               stop start      stop
//     |                 v  |            v
//     +----5 ms-------- Falling <-------+
//
// An edge that is reversed halfway turns back from the level it reached.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform::sound {

class ToneRenderer {
 public:
  static constexpr int SampleRate = 48000;
  static constexpr int EdgeSamples = SampleRate * 5 / 1000;
  static constexpr double Amplitude = 12000.0;  // about -9 dB of full scale
  // Higher tones are rendered as silence: they would fold back below 24 kHz.
  static constexpr uint16_t HighestHertz = 20000;

  // From sample `position` on the tone is `hertz` (0 = silence); a position
  // already rendered, or before an earlier change, means the next sample.
  void Schedule(int64_t position, uint16_t hertz);
  // The next `count` samples.
  void Render(int16_t* samples, size_t count);
  // The position of the next sample to render.
  int64_t Position() const { return position_; }

 private:
  struct Change {
    int64_t position;
    uint16_t hertz;
  };
  void SetTone(uint16_t hertz);
  void RenderRun(int16_t* samples, size_t count);

  std::deque<Change> scheduled_;
  int64_t position_ = 0;
  double phase_ = 0;  // in cycles, 0 <= phase < 1
  double step_ = 0;   // cycles per sample
  int edge_ = 0;      // 0 (silent) .. EdgeSamples (full level): where on the edge the level stands
  bool keyed_ = false;  // rising or on; otherwise falling or silent
};

// The sample of the 48 kHz stream at a time after its first sample
// (rounded to the nearest).
int64_t SampleAt(int64_t nanosecondsAfterStart);

}  // namespace platform::sound
