// The help's pages and the entry line's table of hot keys name the same
// keys: a key added to one and not the other fails here, and so does an
// exception below that no longer applies.
#include "entry/hot_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"
#include "screen/help_pages.h"
#include "terminal/key_names.h"

namespace core::testing {
namespace {

namespace ascii = platform::ascii;
namespace scan = platform::scan;

struct Key {
  bool extended = false;
  uint8_t code = 0;
  auto operator<=>(const Key&) const = default;
};
constexpr Key Character(uint8_t character) { return {false, character}; }
constexpr Key Extended(uint8_t scanCode) { return {true, scanCode}; }

std::string NameOf(Key key) {
  return key.extended ? terminal::ExtendedKeyName(key.code) : terminal::CharacterKeyName(key.code);
}

// Keys the help names that are no hot key of the entry line.
const std::map<std::string, std::string> NamedButNotHot = {
    {"CapsLock", "PTT follows the Caps Lock flag at every tick; no editor reads the key"},
    {"Home", "an editing key of the field"},
    {"End", "an editing key of the field"},
};

// Hot keys the help's text does not name; the text stays as it always read.
const std::map<Key, std::string> HotButNotNamed = {
    {Character(ascii::Enter), "ends the field, as in every editor"},
    {Character(ascii::Esc), "stops the CW being sent; named only in the CQ loop's note"},
    {Extended(scan::Up), "a line up the log; the help names the arrows only for the locator field"},
    {Character(ascii::CtrlN), "saves the notebook"},
    {Extended(scan::AltA), "turns the antenna, a key of the rotator; the help's text has no line to spare, the README names it"},
    {Extended(scan::AltV), "the chat window, a key of the chat beside the log (--chat)"},
    {Extended(scan::AltL), "the band map, a key of the DX cluster beside the log (--cluster)"},
};

int NumberAfter(std::string_view name, std::string_view prefix) {
  return std::stoi(std::string(name.substr(prefix.size())));
}

// One key as the help spells it: "Alt-W", "Ctr-PgUp", "Sft-F1", "Ctr-ArR",
// "F11", "INS", "SPACE", "#", 19h (the arrow down).
std::optional<Key> HelpKey(std::string_view name) {
  const std::map<std::string_view, Key> plain = {
      {"SPACE", Character(' ')},       {"Tab", Character(ascii::Tab)},     {"#", Character('#')},
      {"<", Character('<')},           {"+", Character('+')},              {"\x19", Extended(scan::Down)},
      {"INS", Extended(scan::Ins)},    {"PgUp", Extended(scan::PgUp)},     {"PgDn", Extended(scan::PgDn)},
      {"Ctr-PgUp", Extended(scan::CtrlPgUp)}, {"Ctr-PgDn", Extended(scan::CtrlPgDn)},
      {"Ctr-Home", Extended(scan::CtrlHome)}, {"Ctr-End", Extended(scan::CtrlEnd)},
      {"Ctr-ArR", Extended(scan::CtrlRight)}, {"Ctr-ArL", Extended(scan::CtrlLeft)},
      {"Home", Extended(scan::Home)},         {"End", Extended(scan::End)},
      {"F11", Extended(scan::F11)},
  };
  if (auto found = plain.find(name); found != plain.end()) return found->second;
  auto starts = [name](std::string_view prefix) { return name.size() > prefix.size() && name.starts_with(prefix); };
  if (starts("Alt-F") && name.size() > 5) return Extended(scan::AltFunctionKey(NumberAfter(name, "Alt-F")));
  if (starts("Ctr-F") && name.size() > 5) return Extended(scan::CtrlFunctionKey(NumberAfter(name, "Ctr-F")));
  if (starts("Sft-F")) return Extended(scan::ShiftFunctionKey(NumberAfter(name, "Sft-F")));
  if (starts("F")) return Extended(scan::FunctionKey(NumberAfter(name, "F")));
  if (starts("Alt-") && name.size() == 5) {
    char c = name[4];
    return Extended(c >= '0' && c <= '9' ? scan::AltDigit(c - '0') : scan::AltLetter(c));
  }
  if (starts("Ctr-") && name.size() == 5) return Character(ascii::Ctrl(name[4]));
  return std::nullopt;
}

std::string Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The names of one entry of the key column: "Alt-F8,Alt-W,F11",
// "Alt-F / Alt-T", "+ (at line end)", runs as "F1..F10" or "Alt-1..8"
// (the last without the prefix of the first).
struct HelpName {
  std::string text;   // as the help writes it
  std::string first;  // a run's first key and last key; for a single key both the text
  std::string last;
};

std::vector<HelpName> NamesOfColumn(std::string_view column) {
  std::string text(column);
  for (std::size_t open; (open = text.find('(')) != std::string::npos;) {
    text.erase(open, text.find(')', open) - open + 1);  // a note on where the key works
  }
  std::vector<HelpName> names;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t end = text.find_first_of(",/", from);
    std::string name = Trimmed(std::string_view(text).substr(from, end == std::string::npos ? end : end - from));
    if (!name.empty()) {
      std::size_t dots = name.find("..");
      if (dots == std::string::npos) {
        names.push_back({name, name, name});
      } else {
        std::string first = name.substr(0, dots), last = name.substr(dots + 2);
        if (!last.starts_with(first.substr(0, first.find('-') + 1))) last = first.substr(0, first.find('-') + 1) + last;
        names.push_back({name, first, last});
      }
    }
    if (end == std::string::npos) break;
    from = end + 1;
  }
  return names;
}

// Every key name of the help: the key column of the page of keys, and the
// keys in brackets beside the commands ("HELP (Alt-H)").
std::vector<HelpName> HelpNames() {
  std::vector<HelpName> names;
  bool keysPage = false;
  for (std::string_view line : screen::HelpText()) {
    if (line.find("K E Y S") != std::string_view::npos) keysPage = true;
    std::size_t dash = line.find("  -  ");
    if (line.empty() || line.front() == ' ' || dash == std::string_view::npos) continue;  // headings and notes
    std::string_view column = line.substr(0, dash);
    if (keysPage) {
      for (HelpName& name : NamesOfColumn(column)) names.push_back(std::move(name));
      continue;
    }
    std::size_t open = column.find('(');
    if (open != std::string_view::npos) {
      std::string name(column.substr(open + 1, column.find(')', open) - open - 1));
      names.push_back({name, name, name});
    }
  }
  return names;
}

std::set<Key> TableKeys() {
  std::set<Key> keys;
  for (const HotKey& row : HotKeyTable()) {
    for (int code = row.keys.first; code <= row.keys.last; ++code) {
      keys.insert({row.keys.extended, static_cast<uint8_t>(code)});
    }
  }
  return keys;
}

TEST(HotKeyTable, NoKeyIsInTwoRows) {
  std::set<Key> seen;
  for (const HotKey& row : HotKeyTable()) {
    EXPECT_LE(row.keys.first, row.keys.last);
    for (int code = row.keys.first; code <= row.keys.last; ++code) {
      Key key{row.keys.extended, static_cast<uint8_t>(code)};
      EXPECT_TRUE(seen.insert(key).second) << NameOf(key) << " is in two rows";
    }
  }
}

TEST(HotKeyTable, EveryKeyTheHelpNamesIsAHotKey) {
  std::set<Key> table = TableKeys();
  std::set<std::string> exceptionsSeen;
  std::vector<HelpName> names = HelpNames();
  ASSERT_GT(names.size(), 40u) << "the help's key column was not found";
  for (const HelpName& name : names) {
    if (NamedButNotHot.contains(name.text)) {
      exceptionsSeen.insert(name.text);
      EXPECT_FALSE(HelpKey(name.text) && table.contains(*HelpKey(name.text)))
          << name.text << " is a hot key after all: " << NamedButNotHot.at(name.text);
      continue;
    }
    std::optional<Key> first = HelpKey(name.first), last = HelpKey(name.last);
    ASSERT_TRUE(first && last) << "the help names a key this test cannot read: " << name.text;
    ASSERT_EQ(first->extended, last->extended) << name.text;
    ASSERT_LE(first->code, last->code) << name.text;
    for (int code = first->code; code <= last->code; ++code) {
      Key key{first->extended, static_cast<uint8_t>(code)};
      EXPECT_TRUE(table.contains(key)) << "the help names " << name.text << " (" << NameOf(key)
                                       << "), which is no hot key of the entry line";
    }
  }
  for (const auto& [name, reason] : NamedButNotHot) {
    EXPECT_TRUE(exceptionsSeen.contains(name)) << "the help no longer names " << name << " (" << reason << ")";
  }
}

TEST(HotKeyTable, EveryHotKeyIsInTheHelpOrSaysWhyNot) {
  std::set<Key> named;
  for (const HelpName& name : HelpNames()) {
    std::optional<Key> first = HelpKey(name.first), last = HelpKey(name.last);
    if (!first || !last) continue;
    for (int code = first->code; code <= last->code; ++code) {
      named.insert({first->extended, static_cast<uint8_t>(code)});
    }
  }
  for (Key key : TableKeys()) {
    auto exception = HotButNotNamed.find(key);
    if (exception == HotButNotNamed.end()) {
      EXPECT_TRUE(named.contains(key)) << NameOf(key) << " is a hot key the help does not name";
    } else {
      EXPECT_FALSE(named.contains(key)) << NameOf(key) << " is in the help now: " << exception->second;
    }
  }
  std::set<Key> table = TableKeys();
  for (const auto& [key, reason] : HotButNotNamed) {
    EXPECT_TRUE(table.contains(key)) << NameOf(key) << " is no hot key any more (" << reason << ")";
  }
}

// The help's notes on where a key works agree with the table: the arrow
// down in the locator field, "+" at the end of the line (the locator).
TEST(HotKeyTable, TheKeysTheHelpPlacesWorkThere) {
  auto hotIn = [](Key key, FieldKind kind) {
    for (const HotKey& row : HotKeyTable()) {
      if (row.keys.Holds(key.extended, key.code) && HotIn(row.fields, kind)) return true;
    }
    return false;
  };
  EXPECT_TRUE(hotIn(Extended(scan::Down), FieldKind::Locator));
  EXPECT_TRUE(hotIn(Character('+'), FieldKind::Locator));
  EXPECT_FALSE(hotIn(Character('+'), FieldKind::Call)) << "the call field does not log with +";
}

}  // namespace
}  // namespace core::testing
