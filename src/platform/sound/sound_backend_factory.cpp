// Which backend an --audio= value asks for, and whether this build can
// offer a sound device at all (ZENTCLOG_HAVE_ALSA is set by the build when
// the ALSA library was found).
#include <string_view>

#include "platform/sound/sound_backends.h"

namespace platform::sound {
namespace {

std::unique_ptr<SoundBackend> MakeDeviceSound(const std::string& device, std::string& whyNot) {
#if ZENTCLOG_HAVE_ALSA
  return MakeAlsaSound(device, whyNot);
#else
  (void)device;
  whyNot = "No sound: this build has no ALSA sound devices";
  return nullptr;
#endif
}

}  // namespace

std::unique_ptr<SoundBackend> MakeSoundBackend(const std::string& choice, std::string& whyNot) {
  constexpr std::string_view WavPrefix = "wav:";
  if (choice.empty() || choice == NullSoundName) return MakeNullSound();
  if (choice.rfind(WavPrefix, 0) == 0) return MakeWavSound(choice.substr(WavPrefix.size()), whyNot);
  return MakeDeviceSound(choice, whyNot);
}

}  // namespace platform::sound
