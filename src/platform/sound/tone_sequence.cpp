#include "platform/sound/tone_sequence.h"

#include "platform/sound/tone_queue.h"

namespace platform::sound {

void ToneSequence::Add(int64_t now, uint16_t hertz, int64_t nanoseconds) {
  int64_t start = tones_.empty() ? now : tones_.back().end;
  tones_.push_back({start, start + (nanoseconds > 0 ? nanoseconds : 0), hertz, false});
}

std::optional<ToneChange> ToneSequence::TakeDue(int64_t now) {
  while (!tones_.empty()) {
    Tone& tone = tones_.front();
    if (!tone.started) {
      if (tone.start > now) return std::nullopt;
      tone.started = true;
      return ToneChange{tone.start, tone.hertz};
    }
    if (tone.end > now) return std::nullopt;
    int64_t end = tone.end;
    tones_.pop_front();
    // The next tone's start is the change; silence only after the last.
    if (tones_.empty()) return ToneChange{end, 0};
  }
  return std::nullopt;
}

std::optional<int64_t> ToneSequence::NextChange() const {
  if (tones_.empty()) return std::nullopt;
  return tones_.front().started ? tones_.front().end : tones_.front().start;
}

}  // namespace platform::sound
