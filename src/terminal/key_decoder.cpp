#include "terminal/key_decoder.h"

namespace terminal {
namespace {

constexpr uint8_t Esc = 0x1B;
// Longer than any key's sequence: past it the sequence is junk and dropped.
constexpr int MaxSequenceBytes = 64;
constexpr int MaxParameterValue = 0x10FFFF + 1;

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }
bool IsLetterOrDigit(uint8_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::vector<InputEvent> KeyDecoder::Feed(std::string_view bytes, int64_t nowMs) {
  std::vector<InputEvent> out = Timeout(nowMs);
  for (char c : bytes) {
    Byte(static_cast<uint8_t>(c), out);
    lastByteMs_ = nowMs;
  }
  return out;
}

std::vector<InputEvent> KeyDecoder::Timeout(int64_t nowMs) {
  std::vector<InputEvent> out;
  if (state_ != State::Ground && nowMs - lastByteMs_ >= EscapeTimeoutMs) Settle(out);
  return out;
}

std::optional<int64_t> KeyDecoder::Deadline() const {
  if (state_ == State::Ground) return std::nullopt;
  return lastByteMs_ + EscapeTimeoutMs;
}

void KeyDecoder::Byte(uint8_t byte, std::vector<InputEvent>& out) {
  switch (state_) {
    case State::Ground:
      GroundByte(byte, out);
      return;
    case State::Escape:
      if (byte == Esc) {
        state_ = State::EscapeEscape;
        return;
      }
      EscapeByte(byte, false, out);
      return;
    case State::EscapeEscape:
      // Esc Esc [ ... is rxvt's Alt with a key; otherwise the first Esc was the key.
      if (byte == '[' || byte == 'O') {
        StartSequence(static_cast<char>(byte), true);
        return;
      }
      EmitKey(CharacterKey(Esc), out);
      if (byte == Esc) return;
      EscapeByte(byte, false, out);
      return;
    case State::Sequence:
      SequenceByte(byte, out);
      return;
    case State::LinuxFunction:
      state_ = State::Ground;
      if (byte >= 'A' && byte <= 'E') {
        Modifiers modifiers;
        modifiers.alt = altPrefixed_;
        EmitKey(FunctionKey(byte - 'A' + 1, modifiers), out);
      } else if (byte < 0x40 || byte > 0x7E) {
        Byte(byte, out);
      }
      return;
    case State::Utf8:
      Utf8Byte(byte, out);
      return;
  }
}

void KeyDecoder::GroundByte(uint8_t byte, std::vector<InputEvent>& out) {
  if (byte == Esc) {
    state_ = State::Escape;
  } else if (byte < 0x80) {
    EmitKey(TextKey(byte, {}), out);
  } else {
    StartUtf8(byte, false);
  }
}

// The byte after an Esc: a sequence, or Alt with a key.
void KeyDecoder::EscapeByte(uint8_t byte, bool altPrefixed, std::vector<InputEvent>& out) {
  if (byte == '[' || byte == 'O') {
    StartSequence(static_cast<char>(byte), altPrefixed);
  } else if (byte < 0x80) {
    state_ = State::Ground;
    Modifiers alt;
    alt.alt = true;
    EmitKey(TextKey(byte, alt), out);
  } else {
    StartUtf8(byte, true);
  }
}

void KeyDecoder::StartSequence(char introducer, bool altPrefixed) {
  state_ = State::Sequence;
  sequence_ = ControlSequence{};
  sequence_.introducer = introducer;
  altPrefixed_ = altPrefixed;
  sequenceBytes_ = 0;
  sequenceBroken_ = false;
}

void KeyDecoder::SequenceByte(uint8_t byte, std::vector<InputEvent>& out) {
  ControlSequence& s = sequence_;
  bool first = sequenceBytes_ == 0;
  if (++sequenceBytes_ > MaxSequenceBytes) sequenceBroken_ = true;

  if (first && s.introducer == '[' && byte == '[') {
    state_ = State::LinuxFunction;
  } else if (byte >= '0' && byte <= '9') {
    if (s.count == 0) {
      s.count = 1;
      s.parts[0] = 1;
    }
    int i = s.count - 1;
    int j = s.parts[i] - 1;
    int value = s.values[i][j] * 10 + (byte - '0');
    s.values[i][j] = value > MaxParameterValue ? MaxParameterValue : value;
    s.present[i][j] = true;
  } else if (byte == ';' || byte == ':') {
    if (s.count == 0) {
      s.count = 1;
      s.parts[0] = 1;
    }
    if (byte == ';') {
      if (s.count < ControlSequence::MaxParameters) {
        s.parts[s.count++] = 1;
      } else {
        sequenceBroken_ = true;
      }
    } else if (s.parts[s.count - 1] < ControlSequence::MaxParts) {
      ++s.parts[s.count - 1];
    } else {
      sequenceBroken_ = true;
    }
  } else if (byte >= '<' && byte <= '?') {
    if (first) {
      s.marker = static_cast<char>(byte);
    } else {
      sequenceBroken_ = true;
    }
  } else if (byte == '$' || (byte >= 0x40 && byte <= 0x7E)) {
    // rxvt ends its shifted keys with '$', so here it is a final byte.
    FinishSequence(static_cast<char>(byte), out);
  } else if (byte >= 0x20 && byte <= 0x2F) {
    s.intermediate = static_cast<char>(byte);
  } else {
    // A control character or a non-ASCII byte cannot be inside a sequence:
    // the sequence is broken off and dropped, and the byte read afresh.
    state_ = State::Ground;
    Byte(byte, out);
  }
}

void KeyDecoder::FinishSequence(char final, std::vector<InputEvent>& out) {
  state_ = State::Ground;
  sequence_.final = final;
  if (sequenceBroken_) return;
  SequenceMeaning meaning = MeaningOf(sequence_, altPrefixed_, kittyKeyboard_);
  switch (meaning.kind) {
    case SequenceMeaning::Kind::Unknown:
      return;
    case SequenceMeaning::Kind::KittyFlags: {
      InputEvent event;
      event.kind = InputEvent::Kind::KittyFlags;
      event.kittyFlags = meaning.kittyFlags;
      out.push_back(event);
      return;
    }
    case SequenceMeaning::Kind::DeviceAttributes: {
      InputEvent event;
      event.kind = InputEvent::Kind::DeviceAttributes;
      out.push_back(event);
      return;
    }
    case SequenceMeaning::Kind::Keys:
      EmitCapsLock(meaning, out);
      for (const PcKey& key : meaning.keys) EmitKey(key, out);
      return;
  }
}

void KeyDecoder::EmitCapsLock(const SequenceMeaning& meaning, std::vector<InputEvent>& out) {
  std::optional<CapsLockReport> report;
  if (meaning.capsLockKey != CapsLockKeyEvent::None) {
    report = capsLock_.CapsLockKey(meaning.capsLockKey, meaning.capsLock.value_or(false));
  } else if (meaning.capsLock) {
    report = capsLock_.OtherKey(*meaning.capsLock);
  }
  if (!report) return;
  InputEvent event;
  event.kind = InputEvent::Kind::CapsLock;
  event.capsLockOn = report->on;
  event.capsLockSwitched = report->switched;
  event.capsLockKnown = report->known;
  out.push_back(event);
}

void KeyDecoder::StartUtf8(uint8_t lead, bool altPrefixed) {
  state_ = State::Utf8;
  utf8Lead_ = lead;
  altPrefixed_ = altPrefixed;
  utf8Seen_ = 0;
  utf8Valid_ = true;
  if (lead >= 0xC2 && lead <= 0xDF) {
    utf8Missing_ = 1;
    utf8Value_ = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    utf8Missing_ = 2;
    utf8Value_ = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    utf8Missing_ = 3;
    utf8Value_ = lead & 0x07;
  } else {
    // Begins no UTF-8 character: either a terminal's 8-bit Alt form, or junk
    // whose continuation bytes go with it.
    utf8Valid_ = false;
    utf8Missing_ = 0;
  }
}

void KeyDecoder::Utf8Byte(uint8_t byte, std::vector<InputEvent>& out) {
  if (!IsContinuation(byte)) {
    state_ = State::Ground;
    if (utf8Seen_ == 0) EmitEightBitForm(utf8Lead_, out);
    Byte(byte, out);
    return;
  }
  ++utf8Seen_;
  if (!utf8Valid_) return;
  utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
  if (--utf8Missing_ > 0) return;

  state_ = State::Ground;
  constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  bool overlong = utf8Value_ < smallest[utf8Seen_];
  bool surrogate = utf8Value_ >= 0xD800 && utf8Value_ <= 0xDFFF;
  if (overlong || surrogate || utf8Value_ > 0x10FFFF) return;
  Modifiers modifiers;
  modifiers.alt = altPrefixed_;
  EmitKey(TextKey(utf8Value_, modifiers), out);
}

// A lone byte with the high bit set is how a terminal in 8-bit mode sends
// Alt with a letter or digit (Alt-x as F8h).
void KeyDecoder::EmitEightBitForm(uint8_t byte, std::vector<InputEvent>& out) {
  uint8_t plain = byte & 0x7F;
  if (!IsLetterOrDigit(plain)) return;
  Modifiers alt;
  alt.alt = true;
  EmitKey(TextKey(plain, alt), out);
}

// The timeout has come with input waiting: settle what it was.
void KeyDecoder::Settle(std::vector<InputEvent>& out) {
  State state = state_;
  state_ = State::Ground;
  Modifiers alt;
  alt.alt = true;
  switch (state) {
    case State::Ground:
      return;
    case State::Escape:
      EmitKey(CharacterKey(Esc), out);
      return;
    case State::EscapeEscape:
      EmitKey(CharacterKey(Esc), out);
      EmitKey(CharacterKey(Esc), out);
      return;
    case State::Sequence:
      // ESC [ or ESC O by itself is Alt-[ or Alt-Shift-O.
      if (sequenceBytes_ == 0) {
        if (altPrefixed_) EmitKey(CharacterKey(Esc), out);
        EmitKey(TextKey(static_cast<char32_t>(sequence_.introducer), alt), out);
      }
      return;
    case State::LinuxFunction:
      return;
    case State::Utf8:
      if (utf8Seen_ == 0) EmitEightBitForm(utf8Lead_, out);
      return;
  }
}

void KeyDecoder::EmitKey(std::optional<PcKey> key, std::vector<InputEvent>& out) {
  if (!key) return;
  InputEvent event;
  event.kind = InputEvent::Kind::Key;
  event.key = *key;
  out.push_back(event);
}

}  // namespace terminal
