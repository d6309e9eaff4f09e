// The key decoder fed any bytes, as a terminal (or whatever is typed or
// pasted into it) may send them. Bit 0 of the first byte turns the kitty
// protocol on. Whatever the bytes:
// - they decode to the same events whether they come at once or one by
//   one (a read may cut a sequence anywhere);
// - every key is a PC key code: a character, or 0 and a scan code;
// - no more keys come out than bytes went in;
// - input waiting for more settles at its deadline and not before, and the
//   decoder is then waiting for nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/working_directory.h"
#include "terminal/key_decoder.h"

namespace {

using terminal::InputEvent;
using terminal::KeyDecoder;

bool SameEvent(const InputEvent& a, const InputEvent& b) {
  return a.kind == b.kind && a.key == b.key && a.capsLockOn == b.capsLockOn &&
         a.capsLockSwitched == b.capsLockSwitched && a.capsLockKnown == b.capsLockKnown &&
         a.kittyFlags == b.kittyFlags;
}

bool SameEvents(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameEvent(a[i], b[i])) return false;
  }
  return true;
}

KeyDecoder DecoderFor(uint8_t options) {
  KeyDecoder decoder;
  decoder.SetKittyKeyboard((options & 1) != 0);
  return decoder;
}

void Append(std::vector<InputEvent>& to, const std::vector<InputEvent>& events) {
  to.insert(to.end(), events.begin(), events.end());
}

// Settles what still waits, checking that nothing settles early.
void Settle(KeyDecoder& decoder, std::vector<InputEvent>& events) {
  std::optional<int64_t> deadline = decoder.Deadline();
  if (!deadline) return;
  fuzzing::Require(decoder.Timeout(*deadline - 1).empty());
  fuzzing::Require(decoder.Deadline() == deadline);
  Append(events, decoder.Timeout(*deadline));
  fuzzing::Require(!decoder.Deadline());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  uint8_t options = data[0];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  constexpr int64_t Now = 1000;

  KeyDecoder whole = DecoderFor(options);
  std::vector<InputEvent> atOnce = whole.Feed(bytes, Now);
  Settle(whole, atOnce);

  KeyDecoder split = DecoderFor(options);
  std::vector<InputEvent> oneByOne;
  for (std::size_t i = 0; i < bytes.size(); ++i) Append(oneByOne, split.Feed(bytes.substr(i, 1), Now));
  Settle(split, oneByOne);

  fuzzing::Require(SameEvents(atOnce, oneByOne));
  std::size_t keys = 0;
  for (const InputEvent& event : atOnce) {
    if (event.kind != InputEvent::Kind::Key) continue;
    ++keys;
    fuzzing::Require((event.key.character != 0) != (event.key.scan != 0));
  }
  fuzzing::Require(keys <= bytes.size());
  return 0;
}
