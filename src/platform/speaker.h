#pragma once
// The PC speaker: sound a frequency, silence. Called from the foreground
// (beeps) and from the timer (sidetone); both only note the change, which
// the sound backend renders with soft edges.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

void Sound(uint16_t hertz);
void NoSound();
uint16_t SpeakerHertz();  // 0 while silent

// A tone of a given length (a beep; 0 Hz a pause), played after the ones
// queued before it, while the caller goes on at once. With no sound device
// nothing is queued: there is nothing to hear and nothing to wait for.
void QueueTone(uint16_t hertz, uint32_t milliseconds);

// What a backend receives: a change of the tone at a monotonic time.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual void ToneChanged(int64_t monotonicNanoseconds, uint16_t hertz) = 0;
  virtual void Close() = 0;
  virtual std::string Describe() const = 0;
};

// Chooses the backend: "none", "default", "wav:FILE" or an ALSA device name.
// A backend that cannot start falls back to none with one notice.
void SelectSoundBackend(const std::string& choice);
void CloseSound();
bool SoundBackendIsNull();

}  // namespace platform
