#include "terminal/pc_keys.h"

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace terminal {
namespace {

namespace ascii = platform::ascii;
namespace scan = platform::scan;

// Extended codes of one navigation key: plain (Shift gives the same), Ctrl, Alt.
struct NavigationCodes {
  uint8_t plain, ctrl, alt;
};
constexpr NavigationCodes NavigationTable[] = {
    {scan::Home, scan::CtrlHome, scan::AltHome},
    {scan::Up, scan::CtrlUp, scan::AltUp},
    {scan::PgUp, scan::CtrlPgUp, scan::AltPgUp},
    {scan::Left, scan::CtrlLeft, scan::AltLeft},
    {scan::Center, scan::CtrlCenter, 0},  // keypad 5; Alt gives nothing
    {scan::Right, scan::CtrlRight, scan::AltRight},
    {scan::End, scan::CtrlEnd, scan::AltEnd},
    {scan::Down, scan::CtrlDown, scan::AltDown},
    {scan::PgDn, scan::CtrlPgDn, scan::AltPgDn},
    {scan::Ins, scan::CtrlIns, scan::AltIns},
    {scan::Del, scan::CtrlDel, scan::AltDel},
};

bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::optional<PcKey> AltKey(char32_t c) {
  if (IsLetter(c)) return ExtendedKey(scan::AltLetter(static_cast<char>(c)));
  if (c >= '0' && c <= '9') return ExtendedKey(scan::AltDigit(static_cast<int>(c - '0')));
  switch (c) {
    case '-': return ExtendedKey(scan::AltMinus);
    case '=': return ExtendedKey(scan::AltEquals);
    case '[': return ExtendedKey(scan::AltLeftBracket);
    case ']': return ExtendedKey(scan::AltRightBracket);
    case ';': return ExtendedKey(scan::AltSemicolon);
    case '\'': return ExtendedKey(scan::AltQuote);
    case '`': return ExtendedKey(scan::AltBackquote);
    case '\\': return ExtendedKey(scan::AltBackslash);
    case ',': return ExtendedKey(scan::AltComma);
    case '.': return ExtendedKey(scan::AltPeriod);
    case '/': return ExtendedKey(scan::AltSlash);
    case ascii::Enter: return ExtendedKey(scan::AltEnter);
    case ascii::Tab: return ExtendedKey(scan::AltTab);
    case ascii::Backspace:
    case ascii::CtrlBackspace: return ExtendedKey(scan::AltBackspace);
    case ascii::Esc: return ExtendedKey(scan::AltEsc);
    case ' ': return CharacterKey(' ');
    default: break;
  }
  // Ctrl-Alt-letter arrives as Esc and the control character: Alt wins.
  if (c >= 1 && c <= 26) return ExtendedKey(scan::AltLetter(static_cast<char>('A' + c - 1)));
  return std::nullopt;
}

std::optional<PcKey> CtrlKey(char32_t c) {
  if (IsLetter(c)) return CharacterKey(ascii::Ctrl(static_cast<char>(c)));
  switch (c) {
    case ascii::Enter: return CharacterKey(ascii::CtrlEnter);
    case ascii::Tab: return ExtendedKey(scan::CtrlTab);
    case ascii::Backspace:
    case ascii::CtrlBackspace: return CharacterKey(ascii::CtrlBackspace);
    case ascii::Esc: return CharacterKey(ascii::Esc);
    case ' ': return CharacterKey(' ');
    case '2':
    case '@': return ExtendedKey(scan::CtrlAt);
    case '6':
    case '^': return CharacterKey(ascii::CtrlCaret);
    case '-':
    case '_': return CharacterKey(ascii::CtrlUnderscore);
    case '[': return CharacterKey(ascii::Esc);
    case '\\': return CharacterKey(ascii::CtrlBackslash);
    case ']': return CharacterKey(ascii::CtrlRightBracket);
    default: return std::nullopt;
  }
}

std::optional<PcKey> PlainKey(char32_t c, bool shift) {
  switch (c) {
    case 0: return ExtendedKey(scan::CtrlAt);  // Ctrl-@, Ctrl-2, Ctrl-Space
    case ascii::Tab: return shift ? ExtendedKey(scan::ShiftTab) : CharacterKey(ascii::Tab);
    case ascii::CtrlBackspace: return CharacterKey(ascii::Backspace);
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
    return ExtendedKey(modifiers.alt     ? scan::AltFunctionKey(number)
                       : modifiers.ctrl  ? scan::CtrlFunctionKey(number)
                       : modifiers.shift ? scan::ShiftFunctionKey(number)
                                         : scan::FunctionKey(number));
  }
  if (number == 11 || number == 12) {
    uint8_t eleven = modifiers.alt     ? scan::AltF11
                     : modifiers.ctrl  ? scan::CtrlF11
                     : modifiers.shift ? scan::ShiftF11
                                       : scan::F11;
    return ExtendedKey(static_cast<uint8_t>(eleven + number - 11));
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
