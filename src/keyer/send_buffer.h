#pragma once
// Editing the keyer's texts in place, without allocating (the ticks do it).
// Everything is cut at the text's capacity; what does not fit is lost.
#include <cstring>
#include <string_view>

#include "platform/short_string.h"

namespace keyer {

// text := text followed by tail.
template <std::size_t N>
void AppendCut(platform::ShortString<N>& text, std::string_view tail) {
  std::size_t size = text.Size();
  std::size_t room = N - size;
  std::size_t count = tail.size() < room ? tail.size() : room;
  if (count > 0) std::memcpy(text.chars.data() + size, tail.data(), count);
  text.length = static_cast<uint8_t>(size + count);
}

// text := head followed by text, cut at the capacity.
template <std::size_t N>
void PrependCut(platform::ShortString<N>& text, std::string_view head) {
  std::size_t headCount = head.size() < N ? head.size() : N;
  std::size_t keep = text.Size();
  if (keep > N - headCount) keep = N - headCount;
  std::memmove(text.chars.data() + headCount, text.chars.data(), keep);
  if (headCount > 0) std::memcpy(text.chars.data(), head.data(), headCount);
  text.length = static_cast<uint8_t>(headCount + keep);
}

// Deletes the first count characters (all of them when there are fewer).
template <std::size_t N>
void DeleteFront(platform::ShortString<N>& text, std::size_t count) {
  std::size_t size = text.Size();
  if (count > size) count = size;
  std::memmove(text.chars.data(), text.chars.data() + count, size - count);
  text.length = static_cast<uint8_t>(size - count);
}

// The foreground's changes of CwSendBuffer, each under the interrupt lock.
void QueueText(std::string_view text);    // append
void ReplaceSendBuffer(std::string_view text);

}  // namespace keyer
