#include "terminal/key_names.h"

#include <string_view>

#include "platform/key_codes.h"

namespace terminal {
namespace {

namespace ascii = platform::ascii;
namespace scan = platform::scan;

// The letters in the order of their Alt scan codes, row by row of the keyboard.
constexpr const char* AltLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr int AltLetterRowStarts[] = {scan::AltQ, scan::AltA, scan::AltZ};

struct NamedCode {
  uint8_t scan;
  const char* name;
};

// Extended codes that are neither an Alt letter nor a function key.
constexpr NamedCode OtherNames[] = {
    {scan::AltEsc, "Alt-Esc"}, {scan::CtrlAt, "Ctrl-@"}, {scan::AltBackspace, "Alt-Backspace"},
    {scan::ShiftTab, "Shift-Tab"}, {scan::AltLeftBracket, "Alt-["}, {scan::AltRightBracket, "Alt-]"},
    {scan::AltEnter, "Alt-Enter"}, {scan::AltSemicolon, "Alt-;"}, {scan::AltQuote, "Alt-'"},
    {scan::AltBackquote, "Alt-`"}, {scan::AltBackslash, "Alt-\\"}, {scan::AltComma, "Alt-,"},
    {scan::AltPeriod, "Alt-."}, {scan::AltSlash, "Alt-/"}, {scan::AltKeypadStar, "Alt-Keypad-*"},
    {scan::Home, "Home"}, {scan::Up, "Up"}, {scan::PgUp, "PgUp"}, {scan::AltKeypadMinus, "Alt-Keypad--"},
    {scan::Left, "Left"}, {scan::Center, "Center"}, {scan::Right, "Right"}, {scan::AltKeypadPlus, "Alt-Keypad-+"},
    {scan::End, "End"}, {scan::Down, "Down"}, {scan::PgDn, "PgDn"}, {scan::Ins, "Ins"}, {scan::Del, "Del"},
    {scan::CtrlLeft, "Ctrl-Left"}, {scan::CtrlRight, "Ctrl-Right"}, {scan::CtrlEnd, "Ctrl-End"},
    {scan::CtrlPgDn, "Ctrl-PgDn"}, {scan::CtrlHome, "Ctrl-Home"}, {scan::AltMinus, "Alt--"},
    {scan::AltEquals, "Alt-="}, {scan::CtrlPgUp, "Ctrl-PgUp"}, {scan::CtrlUp, "Ctrl-Up"},
    {scan::CtrlKeypadMinus, "Ctrl-Keypad--"}, {scan::CtrlCenter, "Ctrl-Center"},
    {scan::CtrlKeypadPlus, "Ctrl-Keypad-+"}, {scan::CtrlDown, "Ctrl-Down"}, {scan::CtrlIns, "Ctrl-Ins"},
    {scan::CtrlDel, "Ctrl-Del"}, {scan::CtrlTab, "Ctrl-Tab"}, {scan::CtrlKeypadSlash, "Ctrl-Keypad-/"},
    {scan::CtrlKeypadStar, "Ctrl-Keypad-*"}, {scan::AltHome, "Alt-Home"}, {scan::AltUp, "Alt-Up"},
    {scan::AltPgUp, "Alt-PgUp"}, {scan::AltLeft, "Alt-Left"}, {scan::AltRight, "Alt-Right"},
    {scan::AltEnd, "Alt-End"}, {scan::AltDown, "Alt-Down"}, {scan::AltPgDn, "Alt-PgDn"}, {scan::AltIns, "Alt-Ins"},
    {scan::AltDel, "Alt-Del"}, {scan::AltKeypadSlash, "Alt-Keypad-/"}, {scan::AltTab, "Alt-Tab"},
    {scan::AltKeypadEnter, "Alt-Keypad-Enter"},
};

std::string FunctionKeyName(uint8_t code) {
  // F1..F10 in four groups of ten: plain, Shift, Ctrl, Alt.
  if (code >= scan::F1 && code <= scan::F10) return "F" + std::to_string(code - scan::F1 + 1);
  constexpr const char* prefixes[] = {"Shift-", "Ctrl-", "Alt-"};
  if (code >= scan::ShiftF1 && code <= scan::AltF10) {
    int group = (code - scan::ShiftF1) / 10;
    return std::string(prefixes[group]) + "F" + std::to_string((code - scan::ShiftF1) % 10 + 1);
  }
  // F11 and F12 in pairs: plain, Shift, Ctrl, Alt.
  if (code >= scan::F11 && code <= scan::AltF12) {
    int group = (code - scan::F11) / 2;
    std::string prefix = group == 0 ? "" : prefixes[group - 1];
    return prefix + "F" + std::to_string(11 + (code - scan::F11) % 2);
  }
  return {};
}

}  // namespace

std::string ExtendedKeyName(uint8_t code) {
  for (int row = 0; row < 3; ++row) {
    std::string_view letters = AltLetterRows[row];
    int index = code - AltLetterRowStarts[row];
    if (index >= 0 && index < static_cast<int>(letters.size())) return std::string("Alt-") + letters[index];
  }
  if (code >= scan::Alt1 && code <= scan::Alt0) return "Alt-" + std::to_string((code - scan::Alt1 + 1) % 10);
  if (std::string name = FunctionKeyName(code); !name.empty()) return name;
  for (const auto& named : OtherNames) {
    if (named.scan == code) return named.name;
  }
  return "?";
}

std::string CharacterKeyName(uint8_t character) {
  switch (character) {
    case ascii::Backspace: return "Backspace";
    case ascii::Tab: return "Tab";
    case ascii::CtrlEnter: return "Ctrl-Enter";
    case ascii::Enter: return "Enter";
    case ascii::Esc: return "Esc";
    case ascii::CtrlBackslash: return "Ctrl-\\";
    case ascii::CtrlRightBracket: return "Ctrl-]";
    case ascii::CtrlCaret: return "Ctrl-^";
    case ascii::CtrlUnderscore: return "Ctrl-_";
    case ' ': return "Space";
    case ascii::CtrlBackspace: return "Ctrl-Backspace";
    default: break;
  }
  if (character >= 1 && character <= 26) return std::string("Ctrl-") + static_cast<char>('A' + character - 1);
  return std::string(1, static_cast<char>(character));
}

}  // namespace terminal
