#include "terminal/pc_keys.h"

#include "platform/cp437.h"

namespace terminal {
namespace {

// Scan codes of the letters a..z, which Alt-letter gives as its extended code.
constexpr uint8_t LetterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Extended codes of one navigation key: plain (Shift gives the same), Ctrl, Alt.
struct NavigationCodes {
  uint8_t plain, ctrl, alt;
};
constexpr NavigationCodes NavigationTable[] = {
    {71, 119, 151},  // Home
    {72, 141, 152},  // Up
    {73, 132, 153},  // PgUp
    {75, 115, 155},  // Left
    {76, 143, 0},    // Center (keypad 5)
    {77, 116, 157},  // Right
    {79, 117, 159},  // End
    {80, 145, 160},  // Down
    {81, 118, 161},  // PgDn
    {82, 146, 162},  // Ins
    {83, 147, 163},  // Del
};

bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char32_t LowerLetter(char32_t c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

std::optional<PcKey> AltKey(char32_t c) {
  if (IsLetter(c)) return ExtendedKey(LetterScans[LowerLetter(c) - 'a']);
  if (c >= '1' && c <= '9') return ExtendedKey(static_cast<uint8_t>(120 + (c - '1')));
  switch (c) {
    case '0': return ExtendedKey(129);
    case '-': return ExtendedKey(130);
    case '=': return ExtendedKey(131);
    case '[': return ExtendedKey(26);
    case ']': return ExtendedKey(27);
    case ';': return ExtendedKey(39);
    case '\'': return ExtendedKey(40);
    case '`': return ExtendedKey(41);
    case '\\': return ExtendedKey(43);
    case ',': return ExtendedKey(51);
    case '.': return ExtendedKey(52);
    case '/': return ExtendedKey(53);
    case 13: return ExtendedKey(28);
    case 9: return ExtendedKey(165);
    case 8:
    case 127: return ExtendedKey(14);
    case 27: return ExtendedKey(1);
    case ' ': return CharacterKey(' ');
    default: break;
  }
  // Ctrl-Alt-letter arrives as Esc and the control character: Alt wins.
  if (c >= 1 && c <= 26) return ExtendedKey(LetterScans[c - 1]);
  return std::nullopt;
}

std::optional<PcKey> CtrlKey(char32_t c) {
  if (IsLetter(c)) return CharacterKey(static_cast<uint8_t>(LowerLetter(c) - 'a' + 1));
  switch (c) {
    case 13: return CharacterKey(10);  // Ctrl-Enter
    case 9: return ExtendedKey(148);
    case 8:
    case 127: return CharacterKey(127);
    case 27: return CharacterKey(27);
    case ' ': return CharacterKey(' ');
    case '2':
    case '@': return ExtendedKey(3);
    case '6':
    case '^': return CharacterKey(30);
    case '-':
    case '_': return CharacterKey(31);
    case '[': return CharacterKey(27);
    case '\\': return CharacterKey(28);
    case ']': return CharacterKey(29);
    default: return std::nullopt;
  }
}

std::optional<PcKey> PlainKey(char32_t c, bool shift) {
  switch (c) {
    case 0: return ExtendedKey(3);  // Ctrl-@, Ctrl-2, Ctrl-Space
    case 9: return shift ? ExtendedKey(15) : CharacterKey(9);
    case 127: return CharacterKey(8);
    default: break;
  }
  if (c < 0x80) {
    if (shift && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    return CharacterKey(static_cast<uint8_t>(c));
  }
  // Never a control code from a typed character (the code page has glyphs there).
  auto code = platform::UnicodeToCp437(c);
  if (!code || *code < 0x20 || *code == 0x7F) return std::nullopt;
  return CharacterKey(*code);
}

}  // namespace

Modifiers ModifiersOfParameter(int parameter) {
  int bits = parameter > 0 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

std::optional<PcKey> FunctionKey(int number, Modifiers modifiers) {
  if (number >= 1 && number <= 10) {
    int base = modifiers.alt ? 103 : modifiers.ctrl ? 93 : modifiers.shift ? 83 : 58;
    return ExtendedKey(static_cast<uint8_t>(base + number));
  }
  if (number == 11 || number == 12) {
    int base = modifiers.alt ? 139 : modifiers.ctrl ? 137 : modifiers.shift ? 135 : 133;
    return ExtendedKey(static_cast<uint8_t>(base + number - 11));
  }
  return std::nullopt;
}

std::optional<PcKey> NavigationKeyCode(NavigationKey key, Modifiers modifiers) {
  const NavigationCodes& codes = NavigationTable[static_cast<int>(key)];
  uint8_t scan = modifiers.alt ? codes.alt : modifiers.ctrl ? codes.ctrl : codes.plain;
  if (scan == 0) return std::nullopt;
  return ExtendedKey(scan);
}

std::optional<PcKey> TextKey(char32_t codePoint, Modifiers modifiers) {
  if (modifiers.alt) return AltKey(codePoint);
  if (modifiers.ctrl) return CtrlKey(codePoint);
  return PlainKey(codePoint, modifiers.shift);
}

}  // namespace terminal
