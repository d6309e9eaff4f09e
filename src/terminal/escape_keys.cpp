#include "terminal/escape_keys.h"

namespace terminal {
namespace {

constexpr int CapsLockBit = 64;
constexpr int KittyRepeat = 2;
constexpr int KittyRelease = 3;
constexpr int KittyCapsLockKey = 57358;

// Keypad keys of the kitty protocol (57399 KP_0 .. 57427 KP_BEGIN).
constexpr int KittyKeypadFirst = 57399;
constexpr int KittyKeypadLast = 57427;

SequenceMeaning Keys(std::optional<PcKey> key) {
  SequenceMeaning meaning;
  meaning.kind = SequenceMeaning::Kind::Keys;
  if (key) meaning.keys.push_back(*key);
  return meaning;
}

SequenceMeaning Unknown() { return {}; }

// The cursor-block key of a letter final (CSI A, SS3 H, ...), if it is one.
std::optional<NavigationKey> NavigationOfFinal(char final) {
  switch (final) {
    case 'A': return NavigationKey::Up;
    case 'B': return NavigationKey::Down;
    case 'C': return NavigationKey::Right;
    case 'D': return NavigationKey::Left;
    case 'E': return NavigationKey::Center;
    case 'F': return NavigationKey::End;
    case 'H': return NavigationKey::Home;
    default: return std::nullopt;
  }
}

// F1..F4 as letter finals: SS3 P..S (xterm), CSI 1 ; modifiers P..S, and
// under the kitty protocol CSI P..S without parameters (a bare CSI R is no
// cursor position report: the logger never asks for one). Anything else
// with these finals is some other sequence (st sends CSI P for Del) and
// never a function key.
bool IsFunctionKeyForm(const ControlSequence& s, bool kittyKeyboard) {
  if (s.final < 'P' || s.final > 'S') return false;
  if (s.introducer == 'O') return true;
  if (s.count == 0) return kittyKeyboard;
  return s.count == 2 && s.Value(0, 0, 1) == 1 && s.Has(1);
}

// What st sends with the keypad in numeric mode for the keys it gives
// other forms in application mode (ESC [ 2 ~, ESC [ 3 ~, ESC [ 1 ; 5 F).
std::optional<PcKey> NumericKeypadFormOfSt(const ControlSequence& s, bool kittyKeyboard) {
  if (s.introducer != '[') return std::nullopt;
  Modifiers ctrl;
  ctrl.ctrl = true;
  if (s.final == 'h' && s.count == 1 && s.Value(0) == 4) return NavigationKeyCode(NavigationKey::Insert, {});
  if (s.final == 'P' && s.count == 0 && !kittyKeyboard) return NavigationKeyCode(NavigationKey::Delete, {});
  if (s.final == 'J' && s.count == 0) return NavigationKeyCode(NavigationKey::End, ctrl);
  return std::nullopt;
}

// Letter finals: cursor keys, F1..F4, Shift-Tab, rxvt's shifted and
// control arrows.
std::optional<PcKey> LetterKey(char introducer, char final, Modifiers modifiers) {
  if (auto navigation = NavigationOfFinal(final)) return NavigationKeyCode(*navigation, modifiers);
  if (final >= 'P' && final <= 'S') return FunctionKey(final - 'P' + 1, modifiers);
  if (final >= 'a' && final <= 'd') {
    constexpr NavigationKey arrows[] = {NavigationKey::Up, NavigationKey::Down, NavigationKey::Right,
                                        NavigationKey::Left};
    // rxvt: ESC O a..d are Ctrl-arrows, ESC [ a..d Shift-arrows.
    if (introducer == 'O') modifiers.ctrl = true;
    return NavigationKeyCode(arrows[final - 'a'], modifiers);
  }
  if (introducer == '[' && final == 'Z') {
    modifiers.shift = true;
    return TextKey(9, modifiers);
  }
  if (introducer == 'O') {
    // The keypad in application mode.
    if (final == 'M') return TextKey(13, modifiers);
    if (final == 'X') return TextKey('=', modifiers);
    if (final >= 'j' && final <= 'y') return TextKey(static_cast<char32_t>("*+,-./0123456789"[final - 'j']), modifiers);
  }
  return std::nullopt;
}

// The numbered keys, CSI n ~ (and rxvt's CSI n $ / ^ / @).
std::optional<PcKey> TildeKey(int number, Modifiers modifiers) {
  switch (number) {
    case 1:
    case 7: return NavigationKeyCode(NavigationKey::Home, modifiers);
    case 2: return NavigationKeyCode(NavigationKey::Insert, modifiers);
    case 3: return NavigationKeyCode(NavigationKey::Delete, modifiers);
    case 4:
    case 8: return NavigationKeyCode(NavigationKey::End, modifiers);
    case 5: return NavigationKeyCode(NavigationKey::PageUp, modifiers);
    case 6: return NavigationKeyCode(NavigationKey::PageDown, modifiers);
    case 57427: return NavigationKeyCode(NavigationKey::Center, modifiers);
    default: break;
  }
  if (number >= 11 && number <= 15) return FunctionKey(number - 10, modifiers);
  if (number >= 17 && number <= 21) return FunctionKey(number - 11, modifiers);
  if (number == 23 || number == 24) return FunctionKey(number - 12, modifiers);
  // The Linux console and rxvt send Shift-F3..F10 as 25, 26, 28, 29, 31..34.
  constexpr int shiftedNumbers[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i) {
    if (number == shiftedNumbers[i]) {
      modifiers.shift = true;
      return FunctionKey(i + 3, modifiers);
    }
  }
  return std::nullopt;
}

std::optional<PcKey> KittyKeypadKey(int code, Modifiers modifiers) {
  int index = code - KittyKeypadFirst;
  if (index <= 9) return TextKey(static_cast<char32_t>('0' + index), modifiers);
  constexpr char symbols[] = {'.', '/', '*', '-', '+'};
  if (index <= 14) return TextKey(static_cast<char32_t>(symbols[index - 10]), modifiers);
  if (code == 57414) return TextKey(13, modifiers);
  if (code == 57415) return TextKey('=', modifiers);
  if (code == 57416) return TextKey(',', modifiers);
  constexpr NavigationKey navigation[] = {NavigationKey::Left,   NavigationKey::Right,  NavigationKey::Up,
                                          NavigationKey::Down,   NavigationKey::PageUp, NavigationKey::PageDown,
                                          NavigationKey::Home,   NavigationKey::End,    NavigationKey::Insert,
                                          NavigationKey::Delete, NavigationKey::Center};
  return NavigationKeyCode(navigation[code - 57417], modifiers);
}

// CSI code ; modifiers:event ; text u: the kitty protocol (and xterm's
// formatOtherKeys form).
SequenceMeaning KittyKey(const ControlSequence& s, Modifiers modifiers, bool capsLockOn) {
  SequenceMeaning meaning = Keys(std::nullopt);
  if (s.Value(1, 1, 1) == KittyRelease) return meaning;
  int code = s.Value(0, 0);
  if (code >= KittyKeypadFirst && code <= KittyKeypadLast) {
    if (auto key = KittyKeypadKey(code, modifiers)) meaning.keys.push_back(*key);
    return meaning;
  }
  // Other private-use codes: modifier keys, locks, media keys, F13 and up.
  if (code >= 0xE000 && code <= 0xF8FF) return meaning;
  bool controlKey = code == 8 || code == 9 || code == 13 || code == 27 || code == 127;
  if (s.Has(2) && !controlKey && !modifiers.alt && !modifiers.ctrl) {
    // The text the key typed, which already has the layout, Shift and Caps Lock in it.
    for (int j = 0; j < s.parts[2]; ++j) {
      if (!s.Has(2, j)) continue;
      if (auto key = TextKey(static_cast<char32_t>(s.Value(2, j)), {})) meaning.keys.push_back(*key);
    }
    return meaning;
  }
  bool letter = code >= 'a' && code <= 'z';
  if (letter && capsLockOn) modifiers.shift = !modifiers.shift;
  if (auto key = TextKey(static_cast<char32_t>(code), modifiers)) meaning.keys.push_back(*key);
  return meaning;
}

}  // namespace

int ControlSequence::Value(int i, int j, int fallback) const {
  return Has(i, j) ? values[i][j] : fallback;
}

bool ControlSequence::Has(int i, int j) const {
  return i >= 0 && i < count && i < MaxParameters && j >= 0 && j < parts[i] && j < MaxParts && present[i][j];
}

SequenceMeaning MeaningOf(const ControlSequence& s, bool altPrefixed, bool kittyKeyboard) {
  if (s.marker == '?') {
    SequenceMeaning answer;
    if (s.introducer == '[' && s.final == 'u') {
      answer.kind = SequenceMeaning::Kind::KittyFlags;
      answer.kittyFlags = s.Value(0, 0);
    } else if (s.introducer == '[' && s.final == 'c') {
      answer.kind = SequenceMeaning::Kind::DeviceAttributes;
    }
    return answer;
  }
  if (s.marker != 0 || s.intermediate != 0) return Unknown();

  // Where the modifier parameter sits: second for CSI, and for SS3 also
  // the only one (old xterm's ESC O 5 P).
  int modifierIndex = (s.introducer == 'O' && s.count == 1) ? 0 : 1;
  bool modifiersGiven = s.Has(modifierIndex);
  int modifierParameter = s.Value(modifierIndex, 0, 1);
  Modifiers modifiers = ModifiersOfParameter(modifierParameter);
  if (altPrefixed) modifiers.alt = true;
  bool capsLockOn = modifiersGiven && ((modifierParameter - 1) & CapsLockBit) != 0;

  // Kitty's event type: a release gives no key, but still the lock state.
  bool released = s.Value(1, 1, 1) == KittyRelease;
  SequenceMeaning meaning;
  bool kittyForm = s.introducer == '[' && s.final != '$' && s.final != '^' && s.final != '@';
  if (s.introducer == '[' && s.final == 'u') {
    // Here a press may give no key: a modifier key or a lock by itself.
    meaning = KittyKey(s, modifiers, capsLockOn);
    if (s.Value(0) == KittyCapsLockKey) {
      int event = s.Value(1, 1, 1);
      meaning.capsLockKey = event == KittyRelease  ? CapsLockKeyEvent::Release
                            : event == KittyRepeat ? CapsLockKeyEvent::Repeat
                                                   : CapsLockKeyEvent::Press;
    }
  } else {
    std::optional<PcKey> key;
    if (s.introducer == '[' && s.final == '~' && s.Value(0) == 27 && s.count == 3) {
      // xterm's modifyOtherKeys: CSI 27 ; modifiers ; key ~
      key = TextKey(static_cast<char32_t>(s.Value(2)), modifiers);
      kittyForm = false;
    } else if (s.introducer == '[' && (s.final == '~' || s.final == '$' || s.final == '^' || s.final == '@')) {
      if (s.final == '$' || s.final == '@') modifiers.shift = true;
      if (s.final == '^' || s.final == '@') modifiers.ctrl = true;
      key = TildeKey(s.Value(0), modifiers);
    } else if (auto stKey = NumericKeypadFormOfSt(s, kittyKeyboard)) {
      key = stKey;
    } else if (s.final < 'P' || s.final > 'S' || IsFunctionKeyForm(s, kittyKeyboard)) {
      key = LetterKey(s.introducer, s.final, modifiers);
    }
    if (!key && !released) return Unknown();
    meaning = Keys(released ? std::nullopt : key);
  }
  if (modifiersGiven && (capsLockOn || kittyKeyboard)) {
    meaning.capsLock = capsLockOn;
  } else if (kittyKeyboard && kittyForm) {
    meaning.capsLock = false;
  }
  return meaning;
}

}  // namespace terminal
