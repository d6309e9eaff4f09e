#pragma once
// The speaker's changes on their way from the callers of Sound / NoSound
// (the foreground and the timer) to the sound backend.
//
// A fixed ring, lock-free for any number of producers and one consumer.
// The current frequency and the next free place of the ring are one atomic
// word, so a change is noted and its place taken in one step: two callers
// racing each other reach the consumer in the order in which they changed
// the tone, and the last change always comes out last. A call that does not
// change the tone (the keyer sounds the sidetone again on every tick of an
// element) takes no place at all. When the consumer falls behind and the
// ring is full, the change is still noted, and the consumer learns that it
// missed some (TakeOverflow) and catches up with Current().
#include <array>
#include <atomic>
#include <cstdint>

namespace platform::sound {

struct ToneChange {
  int64_t monotonicNanoseconds = 0;
  uint16_t hertz = 0;  // 0 = silent
};

class ToneQueue {
 public:
  static constexpr uint64_t Capacity = 1024;

  ToneQueue();
  ToneQueue(const ToneQueue&) = delete;
  ToneQueue& operator=(const ToneQueue&) = delete;

  // Producers: notes the tone from this moment on; false when it was
  // already sounding (nothing to tell the consumer). Never blocks.
  bool Offer(int64_t monotonicNanoseconds, uint16_t hertz);
  uint16_t Current() const;

  // The one consumer: the oldest change not yet taken.
  bool Take(ToneChange& change);
  // True once after changes were dropped because the ring was full, as
  // soon as every change placed before them has been taken; the consumer
  // then goes on from Current().
  bool TakeOverflow();

 private:
  struct Slot {
    // Capacity-step turns: equal to the place when free for it, place + 1
    // when the change for that place is written.
    std::atomic<uint64_t> turn{0};
    ToneChange change;
  };
  static uint64_t Pack(uint64_t place, uint16_t hertz) { return place << 16 | hertz; }

  std::array<Slot, Capacity> slots_;
  std::atomic<uint64_t> head_{0};  // next place << 16 | current frequency
  uint64_t tail_ = 0;              // consumer only
  std::atomic<bool> overflowed_{false};
};

}  // namespace platform::sound
