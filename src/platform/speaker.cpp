// The PC speaker. Sound and NoSound are called from the foreground (beeps)
// and from the timer (the sidetone, again on every tick of an element);
// they only note a change with its time in a lock-free ring and ring a
// doorbell, so they never block, allocate or wait for the audio side. A
// delivery thread hands the changes, in order, to the sound backend, which
// renders them from their time stamps.
//
//   Sound/NoSound --ToneQueue--> delivery thread --ToneChanged--> backend
#include "platform/speaker.h"

#include <poll.h>

#include <atomic>
#include <thread>

#include "platform/clock.h"
#include "platform/doorbell.h"
#include "platform/notices.h"
#include "platform/sound/sound_backends.h"
#include "platform/sound/tone_queue.h"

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
};
Speaker& speaker = *new Speaker;
sound::ToneQueue& changes = speaker.changes;

void NoteTone(uint16_t hertz) {
  if (changes.Offer(MonotonicNanoseconds(), hertz) && speaker.delivering.load(std::memory_order_acquire)) {
    speaker.changed.Ring();
  }
}

// Passes on whatever is in the ring; after an overflow the backend catches
// up with the tone as it is now.
void Deliver(SoundBackend& to) {
  sound::ToneChange change;
  while (changes.Take(change)) to.ToneChanged(change.monotonicNanoseconds, change.hertz);
  if (changes.TakeOverflow()) to.ToneChanged(MonotonicNanoseconds(), changes.Current());
}

void DeliverUntilStopped(SoundBackend* to) {
  pollfd wake{speaker.changed.Fd(), POLLIN, 0};
  for (;;) {
    Deliver(*to);
    if (speaker.stopDelivery.load()) break;
    poll(&wake, 1, -1);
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

uint16_t SpeakerHertz() { return changes.Current(); }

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

// Closing ends any tone (a wav file gets its last stop edge).
void CloseSound() {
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
