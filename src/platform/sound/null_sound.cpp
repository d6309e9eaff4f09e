// The backend for no sound at all.
#include "platform/sound/sound_backends.h"

namespace platform::sound {
namespace {

class NullSound final : public SoundBackend {
 public:
  void ToneChanged(int64_t, uint16_t) override {}
  void Close() override {}
  std::string Describe() const override { return std::string(NullSoundName); }
};

}  // namespace

std::unique_ptr<SoundBackend> MakeNullSound() { return std::make_unique<NullSound>(); }

}  // namespace platform::sound
