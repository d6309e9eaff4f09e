#pragma once
// The sound backends behind the speaker. Each receives the tone's changes
// in order, on the speaker's delivery thread (never on the timer's), and
// renders them its own way.
#include <memory>
#include <string>
#include <string_view>

#include "platform/speaker.h"

namespace platform::sound {

// What the null backend calls itself.
inline constexpr std::string_view NullSoundName = "none";

// From the --audio= value: "none", "wav:FILE", "default" or an ALSA device
// name. Nothing (and the reason) when that backend cannot start.
std::unique_ptr<SoundBackend> MakeSoundBackend(const std::string& choice, std::string& whyNot);

// Hears nothing.
std::unique_ptr<SoundBackend> MakeNullSound();
// Renders exactly what would be heard into a 48 kHz mono 16-bit WAV file,
// from the moment it is made to Close(), when the file is written.
std::unique_ptr<SoundBackend> MakeWavSound(const std::string& path, std::string& whyNot);
// Plays on an ALSA device (only in builds with ALSA).
std::unique_ptr<SoundBackend> MakeAlsaSound(const std::string& device, std::string& whyNot);

}  // namespace platform::sound
