// The sound as a WAV file, for tests and for listening afterwards: every
// change is kept with its time, and Close() renders the whole run, from the
// moment the backend was made to the moment it is closed (and at least to
// the end of the last edge), into a 48 kHz mono 16-bit PCM file. With the
// fake clock the times, and so the file, are the same on every run.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/clock.h"
#include "platform/fd_io.h"
#include "platform/notices.h"
#include "platform/sound/sound_backends.h"
#include "platform/sound/tone_queue.h"
#include "platform/sound/tone_renderer.h"

namespace platform::sound {
namespace {

constexpr int64_t HeaderBytes = 44;
// The RIFF sizes are 32-bit.
constexpr int64_t MostSamples = (0xFFFF'FFFFLL - HeaderBytes) / 2;
constexpr size_t ChunkSamples = 4800;

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<uint8_t>& bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

std::vector<uint8_t> WavHeader(int64_t samples) {
  uint32_t dataBytes = static_cast<uint32_t>(samples * 2);
  std::vector<uint8_t> header;
  PutText(header, "RIFF");
  PutLittleEndian(header, dataBytes + HeaderBytes - 8, 4);
  PutText(header, "WAVEfmt ");
  PutLittleEndian(header, 16, 4);                            // format chunk size
  PutLittleEndian(header, 1, 2);                             // PCM
  PutLittleEndian(header, 1, 2);                             // mono
  PutLittleEndian(header, ToneRenderer::SampleRate, 4);      // samples per second
  PutLittleEndian(header, ToneRenderer::SampleRate * 2, 4);  // bytes per second
  PutLittleEndian(header, 2, 2);                             // bytes per sample
  PutLittleEndian(header, 16, 2);                            // bits per sample
  PutText(header, "data");
  PutLittleEndian(header, dataBytes, 4);
  return header;
}

class WavSound final : public SoundBackend {
 public:
  WavSound(std::string path, int fd) : path_(std::move(path)), fd_(fd), start_(MonotonicNanoseconds()) {}
  ~WavSound() override { Close(); }
  WavSound(const WavSound&) = delete;
  WavSound& operator=(const WavSound&) = delete;

  void ToneChanged(int64_t monotonicNanoseconds, uint16_t hertz) override {
    std::lock_guard lock(mutex_);
    changes_.push_back({monotonicNanoseconds, hertz});
  }
  void Close() override;
  std::string Describe() const override { return "wav:" + path_; }

 private:

  std::string path_;
  int fd_;
  int64_t start_;  // the time of the file's first sample
  std::mutex mutex_;
  std::vector<ToneChange> changes_;
};

void WavSound::Close() {
  std::vector<ToneChange> changes;
  {
    std::lock_guard lock(mutex_);
    if (fd_ < 0) return;
    changes = std::move(changes_);
  }
  ToneRenderer renderer;
  int64_t samples = SampleAt(MonotonicNanoseconds() - start_);
  for (const auto& change : changes) renderer.Schedule(SampleAt(change.monotonicNanoseconds - start_), change.hertz);
  if (!changes.empty()) {
    samples = std::max(samples, SampleAt(changes.back().monotonicNanoseconds - start_) + ToneRenderer::EdgeSamples);
  }
  samples = std::clamp<int64_t>(samples, 0, MostSamples);

  std::vector<uint8_t> bytes = WavHeader(samples);
  bool written = WriteAll(fd_, bytes.data(), bytes.size());
  std::vector<int16_t> chunk(ChunkSamples);
  for (int64_t done = 0; written && done < samples; done += static_cast<int64_t>(chunk.size())) {
    chunk.resize(static_cast<size_t>(std::min<int64_t>(ChunkSamples, samples - done)));
    renderer.Render(chunk.data(), chunk.size());
    bytes.clear();
    for (int16_t sample : chunk) PutLittleEndian(bytes, static_cast<uint16_t>(sample), 2);
    written = WriteAll(fd_, bytes.data(), bytes.size());
  }
  if (!written) PostNotice("Sound: cannot write " + path_ + ": " + std::system_category().message(errno));
  close(fd_);
  fd_ = -1;
}

}  // namespace

std::unique_ptr<SoundBackend> MakeWavSound(const std::string& path, std::string& whyNot) {
  if (path.empty()) {
    whyNot = "No sound: wav needs a file name (wav:FILE)";
    return nullptr;
  }
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    whyNot = "No sound: cannot create " + path + ": " + std::system_category().message(errno);
    return nullptr;
  }
  return std::make_unique<WavSound>(path, fd);
}

}  // namespace platform::sound
