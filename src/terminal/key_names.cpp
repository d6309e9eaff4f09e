#include "terminal/key_names.h"

#include <string_view>

namespace terminal {
namespace {

// The letters in the order of their Alt scan codes 16..25, 30..38, 44..50.
constexpr const char* AltLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr int AltLetterRowStarts[] = {16, 30, 44};

struct NamedCode {
  uint8_t scan;
  const char* name;
};

// Extended codes that are neither an Alt letter nor a function key.
constexpr NamedCode OtherNames[] = {
    {1, "Alt-Esc"},         {3, "Ctrl-@"},          {14, "Alt-Backspace"},   {15, "Shift-Tab"},
    {26, "Alt-["},          {27, "Alt-]"},          {28, "Alt-Enter"},       {39, "Alt-;"},
    {40, "Alt-'"},          {41, "Alt-`"},          {43, "Alt-\\"},          {51, "Alt-,"},
    {52, "Alt-."},          {53, "Alt-/"},          {55, "Alt-Keypad-*"},    {71, "Home"},
    {72, "Up"},             {73, "PgUp"},           {74, "Alt-Keypad--"},    {75, "Left"},
    {76, "Center"},         {77, "Right"},          {78, "Alt-Keypad-+"},    {79, "End"},
    {80, "Down"},           {81, "PgDn"},           {82, "Ins"},             {83, "Del"},
    {115, "Ctrl-Left"},     {116, "Ctrl-Right"},    {117, "Ctrl-End"},       {118, "Ctrl-PgDn"},
    {119, "Ctrl-Home"},     {130, "Alt--"},         {131, "Alt-="},          {132, "Ctrl-PgUp"},
    {141, "Ctrl-Up"},       {142, "Ctrl-Keypad--"}, {143, "Ctrl-Center"},    {144, "Ctrl-Keypad-+"},
    {145, "Ctrl-Down"},     {146, "Ctrl-Ins"},      {147, "Ctrl-Del"},       {148, "Ctrl-Tab"},
    {149, "Ctrl-Keypad-/"}, {150, "Ctrl-Keypad-*"}, {151, "Alt-Home"},       {152, "Alt-Up"},
    {153, "Alt-PgUp"},      {155, "Alt-Left"},      {157, "Alt-Right"},      {159, "Alt-End"},
    {160, "Alt-Down"},      {161, "Alt-PgDn"},      {162, "Alt-Ins"},        {163, "Alt-Del"},
    {164, "Alt-Keypad-/"},  {165, "Alt-Tab"},       {166, "Alt-Keypad-Enter"},
};

std::string FunctionKeyName(uint8_t scan) {
  // F1..F10 in four groups of ten: plain, Shift, Ctrl, Alt.
  if (scan >= 59 && scan <= 68) return "F" + std::to_string(scan - 58);
  constexpr const char* prefixes[] = {"Shift-", "Ctrl-", "Alt-"};
  if (scan >= 84 && scan <= 113) {
    int group = (scan - 84) / 10;
    return std::string(prefixes[group]) + "F" + std::to_string((scan - 84) % 10 + 1);
  }
  // F11 and F12 in pairs: plain, Shift, Ctrl, Alt.
  if (scan >= 133 && scan <= 140) {
    int group = (scan - 133) / 2;
    std::string prefix = group == 0 ? "" : prefixes[group - 1];
    return prefix + "F" + std::to_string(11 + (scan - 133) % 2);
  }
  return {};
}

}  // namespace

std::string ExtendedKeyName(uint8_t scan) {
  for (int row = 0; row < 3; ++row) {
    std::string_view letters = AltLetterRows[row];
    int index = scan - AltLetterRowStarts[row];
    if (index >= 0 && index < static_cast<int>(letters.size())) return std::string("Alt-") + letters[index];
  }
  if (scan >= 120 && scan <= 129) return "Alt-" + std::to_string((scan - 119) % 10);
  if (std::string name = FunctionKeyName(scan); !name.empty()) return name;
  for (const auto& named : OtherNames) {
    if (named.scan == scan) return named.name;
  }
  return "?";
}

std::string CharacterKeyName(uint8_t character) {
  switch (character) {
    case 8: return "Backspace";
    case 9: return "Tab";
    case 10: return "Ctrl-Enter";
    case 13: return "Enter";
    case 27: return "Esc";
    case 28: return "Ctrl-\\";
    case 29: return "Ctrl-]";
    case 30: return "Ctrl-^";
    case 31: return "Ctrl-_";
    case 32: return "Space";
    case 127: return "Ctrl-Backspace";
    default: break;
  }
  if (character >= 1 && character <= 26) return std::string("Ctrl-") + static_cast<char>('A' + character - 1);
  return std::string(1, static_cast<char>(character));
}

}  // namespace terminal
