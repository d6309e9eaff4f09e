#include "screen/failure_notice.h"

#include <optional>
#include <utility>

#include "platform/file_writes.h"
#include "platform/notices.h"
#include "screen/speaker_and_keys.h"

namespace screen {

void AnnounceFailure(std::string text) {
  platform::PostNotice(std::move(text));
  // Falling, unlike the rising tones of a duplicate.
  Beep(880, 120);
  Beep(440, 240);
}

bool RunFileJob(std::string_view what, const std::function<void(platform::FileWrites&)>& job) {
  std::optional<platform::FileFailure> failure = platform::TryFileOperation(job);
  if (!failure) return true;
  AnnounceFailure(std::string(what) + " - " + failure->Text());
  return false;
}

}  // namespace screen
