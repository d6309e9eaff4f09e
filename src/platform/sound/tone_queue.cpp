#include "platform/sound/tone_queue.h"

namespace platform::sound {

ToneQueue::ToneQueue() {
  for (uint64_t place = 0; place < Capacity; ++place) slots_[place].turn.store(place, std::memory_order_relaxed);
}

bool ToneQueue::Offer(int64_t monotonicNanoseconds, uint16_t hertz) {
  uint64_t head = head_.load(std::memory_order_acquire);
  for (;;) {
    if ((head & 0xFFFF) == hertz) return false;
    uint64_t place = head >> 16;
    Slot& slot = slots_[place % Capacity];
    // Only the producer that takes this place can change a free slot's turn,
    // so a slot seen free stays free until the exchange below.
    bool room = slot.turn.load(std::memory_order_acquire) == place;
    uint64_t next = Pack(room ? place + 1 : place, hertz);
    if (head_.compare_exchange_weak(head, next, std::memory_order_acq_rel, std::memory_order_acquire)) {
      if (!room) {
        overflowed_.store(true, std::memory_order_release);
        return true;
      }
      slot.change = {monotonicNanoseconds, hertz};
      slot.turn.store(place + 1, std::memory_order_release);
      return true;
    }
  }
}

uint16_t ToneQueue::Current() const { return static_cast<uint16_t>(head_.load(std::memory_order_acquire) & 0xFFFF); }

bool ToneQueue::Take(ToneChange& change) {
  Slot& slot = slots_[tail_ % Capacity];
  if (slot.turn.load(std::memory_order_acquire) != tail_ + 1) return false;
  change = slot.change;
  slot.turn.store(tail_ + Capacity, std::memory_order_release);
  ++tail_;
  return true;
}

bool ToneQueue::TakeOverflow() {
  if (!overflowed_.load(std::memory_order_acquire)) return false;
  // Changes placed before the overflow but not yet written would come out
  // after the catch-up and leave an old tone sounding: wait for them first.
  if (tail_ != head_.load(std::memory_order_acquire) >> 16) return false;
  return overflowed_.exchange(false, std::memory_order_acq_rel);
}

}  // namespace platform::sound
