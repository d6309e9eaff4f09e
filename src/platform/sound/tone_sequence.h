#pragma once
// Tones of a given length, played one after the other: each starts when
// the one before it ends (the first when it is added), and silence follows
// the last. Only the times are kept here; whoever plays them takes the
// changes of the tone as their moments come, stamped with the moment each
// was due, not the moment it was taken, so every tone lasts its length.
#include <cstdint>
#include <deque>
#include <optional>

namespace platform::sound {

struct ToneChange;

class ToneSequence {
 public:
  // A tone of hertz (0: a pause) for that many nanoseconds, after the ones
  // still to be played, or from now.
  void Add(int64_t now, uint16_t hertz, int64_t nanoseconds);
  // The next change due by now, if any: the start of a tone (its
  // frequency), or the silence after the last.
  std::optional<ToneChange> TakeDue(int64_t now);
  // When the next change is due.
  std::optional<int64_t> NextChange() const;
  bool Empty() const { return tones_.empty(); }
  void Clear() { tones_.clear(); }

 private:
  struct Tone {
    int64_t start;
    int64_t end;
    uint16_t hertz;
    bool started;
  };
  std::deque<Tone> tones_;
};

}  // namespace platform::sound
