// The sound on an ALSA device ("default" reaches PipeWire or PulseAudio
// through their ALSA plugins). The stream is opened once and kept running:
// silence is written while the speaker is quiet, so a tone never waits for
// a stream to start and no element is cut by a restart. Small periods
// (about 5 ms) keep the delay short; the tone's changes are placed by their
// own time stamps (StreamClock), so the sidetone follows the keying with a
// constant delay instead of the writer's jitter. An underrun is recovered
// and the stream goes on.
#include <alsa/asoundlib.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/notices.h"
#include "platform/sound/sound_backends.h"
#include "platform/sound/stream_clock.h"
#include "platform/sound/tone_queue.h"
#include "platform/sound/tone_renderer.h"
#include "platform/thread_name.h"

namespace platform::sound {
namespace {

constexpr unsigned BufferMicroseconds = 20'000;  // four periods of 5 ms
constexpr int WaitMilliseconds = 50;             // how soon Close() is noticed

// ALSA prints its complaints to standard error, which is the screen.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

int64_t FramesToNanoseconds(snd_pcm_uframes_t frames) {
  return static_cast<int64_t>(frames) * 1'000'000'000 / ToneRenderer::SampleRate;
}

class AlsaSound final : public SoundBackend {
 public:
  AlsaSound(std::string device, snd_pcm_t* pcm, snd_pcm_uframes_t bufferFrames, snd_pcm_uframes_t periodFrames)
      : device_(std::move(device)),
        pcm_(pcm),
        periodFrames_(periodFrames),
        clock_(ToneRenderer::SampleRate, FramesToNanoseconds(bufferFrames + 2 * periodFrames),
               FramesToNanoseconds(2 * periodFrames)) {
    writer_ = std::thread([this] { WriteStream(); });
  }
  ~AlsaSound() override { Close(); }
  AlsaSound(const AlsaSound&) = delete;
  AlsaSound& operator=(const AlsaSound&) = delete;

  void ToneChanged(int64_t monotonicNanoseconds, uint16_t hertz) override {
    if (!running_.load()) return;  // the device failed: nobody would take them
    std::lock_guard lock(incomingMutex_);
    incoming_.push_back({monotonicNanoseconds, hertz});
  }
  void Close() override;
  std::string Describe() const override { return device_; }

 private:
  void WriteStream();
  void RenderNextPeriod(std::vector<int16_t>& period);
  bool Recover(int error);

  std::string device_;
  snd_pcm_t* pcm_;
  snd_pcm_uframes_t periodFrames_;
  // The writer's own: the stream position, its clock and the renderer.
  int64_t framesWritten_ = 0;
  StreamClock clock_;
  ToneRenderer renderer_;
  std::vector<ToneChange> taken_;

  std::mutex incomingMutex_;  // held only to add or swap one list
  std::vector<ToneChange> incoming_;
  std::atomic<bool> running_{true};
  std::thread writer_;
};

void AlsaSound::Close() {
  if (!writer_.joinable()) return;
  running_ = false;
  writer_.join();
  snd_pcm_drop(pcm_);
  snd_pcm_close(pcm_);
  pcm_ = nullptr;
}

// The writer thread: one period rendered ahead, written as soon as the
// device has room for it.
void AlsaSound::WriteStream() {
  NameThisThread("alsa-writer");
  std::vector<int16_t> period(periodFrames_);
  size_t offset = period.size();
  while (running_.load()) {
    if (offset == period.size()) {
      RenderNextPeriod(period);
      offset = 0;
    }
    int ready = snd_pcm_wait(pcm_, WaitMilliseconds);
    if (ready == 0) continue;
    if (ready < 0) {
      if (!Recover(ready)) break;
      continue;
    }
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, period.data() + offset, period.size() - offset);
    if (written == -EAGAIN) continue;
    if (written < 0) {
      if (!Recover(static_cast<int>(written))) break;
      continue;
    }
    offset += static_cast<size_t>(written);
    framesWritten_ += written;
  }
  running_ = false;
}

void AlsaSound::RenderNextPeriod(std::vector<int16_t>& period) {
  snd_pcm_sframes_t delay = 0;
  if (snd_pcm_delay(pcm_, &delay) != 0) delay = 0;
  clock_.Observe(framesWritten_, delay, MonotonicNanoseconds());
  {
    std::lock_guard lock(incomingMutex_);
    taken_.swap(incoming_);
  }
  for (const auto& change : taken_) renderer_.Schedule(clock_.FrameFor(change.monotonicNanoseconds), change.hertz);
  taken_.clear();
  renderer_.Render(period.data(), period.size());
}

bool AlsaSound::Recover(int error) {
  int result = snd_pcm_recover(pcm_, error, 1);
  if (result == 0) return true;
  PostNotice("Sound device \"" + device_ + "\" failed (" + snd_strerror(result) + "): silent from now on");
  return false;
}

}  // namespace

std::unique_ptr<SoundBackend> MakeAlsaSound(const std::string& device, std::string& whyNot) {
  snd_lib_error_set_handler(IgnoreAlsaMessage);
  snd_pcm_t* pcm = nullptr;
  int error = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (error < 0) {
    whyNot = "No sound device \"" + device + "\" (" + snd_strerror(error) + ")";
    return nullptr;
  }
  error = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, ToneRenderer::SampleRate,
                             1, BufferMicroseconds);
  snd_pcm_uframes_t bufferFrames = 0;
  snd_pcm_uframes_t periodFrames = 0;
  if (error >= 0) error = snd_pcm_get_params(pcm, &bufferFrames, &periodFrames);
  if (error < 0 || periodFrames == 0) {
    snd_pcm_close(pcm);
    whyNot = "the sound device \"" + device + "\" cannot play 48 kHz mono (" + snd_strerror(error) + ")";
    return nullptr;
  }
  return std::make_unique<AlsaSound>(device, pcm, bufferFrames, periodFrames);
}

}  // namespace platform::sound
