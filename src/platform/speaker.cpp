// Scaffolding until the sound backends land: the speaker only keeps its state.
#include "platform/speaker.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<uint16_t> hertzNow{0};
}

void Sound(uint16_t hertz) { hertzNow = hertz; }
void NoSound() { hertzNow = 0; }
uint16_t SpeakerHertz() { return hertzNow.load(); }
void SelectSoundBackend(const std::string&) {}
void CloseSound() {}
bool SoundBackendIsNull() { return true; }

}  // namespace platform
