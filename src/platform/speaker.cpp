// The PC speaker. Sound and NoSound are called from the foreground
// and from the timer (the sidetone, again on every tick of an element);
// they only note a change with its time in a lock-free ring and ring a
// doorbell, so they never block, allocate or wait for the audio side. A
// delivery thread hands the changes, in order, to the sound backend, which
// renders them from their time stamps. The foreground's beeps are queued
// as tones of a length; the delivery thread notes their changes as their
// moments come, each stamped with the moment it was due.
//
//   Sound/NoSound --ToneQueue--> delivery thread --ToneChanged--> backend
//   QueueTone --ToneSequence--/
#include "platform/speaker.h"

#include <poll.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/clock.h"
#include "platform/doorbell.h"
#include "platform/notices.h"
#include "platform/sound/sound_backends.h"
#include "platform/sound/tone_queue.h"
#include "platform/sound/tone_sequence.h"
#include "platform/thread_name.h"

namespace platform {
namespace {

// Never destroyed: the timer may sound the speaker until the process ends.
struct Speaker {
  sound::ToneQueue changes;
  Doorbell changed;
  std::atomic<bool> delivering{false};  // a delivery thread runs
  std::atomic<bool> stopDelivery{false};
  std::atomic<bool> backendIsNull{true};
  // Owned by the thread that selects and closes the backend (the foreground).
  std::unique_ptr<SoundBackend> backend;
  std::thread delivery;
  std::mutex tonesMutex;  // held only to add or take one change
  sound::ToneSequence tones;
};
Speaker& speaker = *new Speaker;
sound::ToneQueue& changes = speaker.changes;

void NoteTone(uint16_t hertz) {
  if (changes.Offer(MonotonicNanoseconds(), hertz) && speaker.delivering.load(std::memory_order_acquire)) {
    speaker.changed.Ring();
  }
}

// Notes the queued tones' changes that are due; returns the milliseconds
// until the next one (-1: none queued).
int PlayDueTones() {
  std::lock_guard lock(speaker.tonesMutex);
  int64_t now = MonotonicNanoseconds();
  while (auto change = speaker.tones.TakeDue(now)) changes.Offer(change->monotonicNanoseconds, change->hertz);
  std::optional<int64_t> next = speaker.tones.NextChange();
  if (!next) return -1;
  return static_cast<int>((*next - now + 999'999) / 1'000'000);
}

// Passes on whatever is in the ring; after an overflow the backend catches
// up with the tone as it is now.
void Deliver(SoundBackend& to) {
  sound::ToneChange change;
  while (changes.Take(change)) to.ToneChanged(change.monotonicNanoseconds, change.hertz);
  if (changes.TakeOverflow()) to.ToneChanged(MonotonicNanoseconds(), changes.Current());
}

void DeliverUntilStopped(SoundBackend* to) {
  NameThisThread("sound");
  pollfd wake{speaker.changed.Fd(), POLLIN, 0};
  for (;;) {
    int nextToneMs = PlayDueTones();
    Deliver(*to);
    if (speaker.stopDelivery.load()) break;
    poll(&wake, 1, nextToneMs);
    speaker.changed.Drain();
  }
}

// Forgets what was noted while no backend listened; a new backend starts
// from the tone as it is.
void StartDelivery(SoundBackend& to) {
  sound::ToneChange stale;
  while (changes.Take(stale)) {
  }
  changes.TakeOverflow();
  if (changes.Current() != 0) to.ToneChanged(MonotonicNanoseconds(), changes.Current());
  speaker.stopDelivery = false;
  speaker.delivering = true;
  speaker.delivery = std::thread(DeliverUntilStopped, &to);
}

}  // namespace

void Sound(uint16_t hertz) { NoteTone(hertz); }

void NoSound() { NoteTone(0); }

uint16_t SpeakerHertz() {
  if (speaker.delivering.load(std::memory_order_acquire)) PlayDueTones();
  return changes.Current();
}

void QueueTone(uint16_t hertz, uint32_t milliseconds) {
  if (!speaker.delivering.load(std::memory_order_acquire)) return;
  {
    std::lock_guard lock(speaker.tonesMutex);
    speaker.tones.Add(MonotonicNanoseconds(), hertz, int64_t{milliseconds} * 1'000'000);
  }
  speaker.changed.Ring();
}

void SelectSoundBackend(const std::string& choice) {
  CloseSound();
  std::string whyNot;
  auto chosen = sound::MakeSoundBackend(choice, whyNot);
  if (!chosen) {
    PostNotice(whyNot);  // sidetone and beeps stay silent
    chosen = sound::MakeNullSound();
  }
  speaker.backendIsNull = chosen->Describe() == sound::NullSoundName;
  speaker.backend = std::move(chosen);
  if (!speaker.backendIsNull) StartDelivery(*speaker.backend);
}

// Closing ends any tone (a wav file gets its last stop edge); queued tones
// still to come are dropped.
void CloseSound() {
  if (speaker.delivering.load()) PlayDueTones();
  {
    std::lock_guard lock(speaker.tonesMutex);
    speaker.tones.Clear();
  }
  NoSound();
  if (speaker.delivery.joinable()) {
    speaker.stopDelivery = true;
    speaker.changed.Ring();
    speaker.delivery.join();
  }
  speaker.delivering = false;
  if (speaker.backend) speaker.backend->Close();
  speaker.backend.reset();
  speaker.backendIsNull = true;
}

bool SoundBackendIsNull() { return speaker.backendIsNull.load(); }

}  // namespace platform
