#include "platform/notices.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace platform {
namespace {
std::mutex mutex;
std::vector<std::string> pending;
}  // namespace

void PostNotice(std::string text) {
  std::lock_guard lock(mutex);
  pending.push_back(std::move(text));
}

std::vector<std::string> TakeNotices() {
  std::lock_guard lock(mutex);
  return std::exchange(pending, {});
}

std::optional<std::string> TakeFirstNotice() {
  std::lock_guard lock(mutex);
  if (pending.empty()) return std::nullopt;
  std::string first = std::move(pending.front());
  pending.erase(pending.begin());
  return first;
}

void ReturnNotice(std::string text) {
  std::lock_guard lock(mutex);
  pending.insert(pending.begin(), std::move(text));
}

void WithdrawNotice(const std::string& text) {
  std::lock_guard lock(mutex);
  pending.erase(std::remove(pending.begin(), pending.end(), text), pending.end());
}

bool HasNotices() {
  std::lock_guard lock(mutex);
  return !pending.empty();
}

void ResetNotices() {
  std::lock_guard lock(mutex);
  pending.clear();
}

}  // namespace platform
