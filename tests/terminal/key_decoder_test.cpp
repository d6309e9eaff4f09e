#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace terminal {
namespace {

// Keys as text: "0;59" for an extended key, "97" for a character, joined by spaces.
std::string KeysOf(const std::vector<InputEvent>& events) {
  std::string text;
  for (const auto& event : events) {
    if (event.kind != InputEvent::Kind::Key) continue;
    if (!text.empty()) text += ' ';
    text += event.key.character == 0 ? "0;" + std::to_string(event.key.scan) : std::to_string(event.key.character);
  }
  return text;
}

// Feeds the bytes at time 0 and lets the Esc timeout pass.
std::string Decode(std::string_view bytes, bool kitty = false) {
  KeyDecoder decoder;
  decoder.SetKittyKeyboard(kitty);
  auto events = decoder.Feed(bytes, 0);
  auto settled = decoder.Timeout(1000);
  events.insert(events.end(), settled.begin(), settled.end());
  return KeysOf(events);
}

struct Case {
  const char* bytes;
  const char* keys;
};

void ExpectAll(const std::vector<Case>& cases, bool kitty = false) {
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes, kitty), c.keys) << "bytes: " << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, FunctionKeysInEveryTerminalForm) {
  ExpectAll({
      {"\x1bOP", "0;59"},       {"\x1bOQ", "0;60"},       {"\x1bOR", "0;61"},       {"\x1bOS", "0;62"},
      {"\x1b[11~", "0;59"},     {"\x1b[14~", "0;62"},     {"\x1b[[A", "0;59"},      {"\x1b[[E", "0;63"},
      {"\x1b[15~", "0;63"},     {"\x1b[17~", "0;64"},     {"\x1b[21~", "0;68"},     {"\x1b[23~", "0;133"},
      {"\x1b[24~", "0;134"},    {"\x1b[1;2P", "0;84"},    {"\x1b[1;2S", "0;87"},    {"\x1b[15;2~", "0;88"},
      {"\x1b[21;2~", "0;93"},   {"\x1b[1;5P", "0;94"},    {"\x1b[1;5S", "0;97"},    {"\x1b[21;5~", "0;103"},
      {"\x1b[1;3R", "0;106"},   {"\x1b[1;3S", "0;107"},   {"\x1b[19;3~", "0;111"},  {"\x1b[23;2~", "0;135"},
      {"\x1bO2P", "0;84"},      {"\x1b[25~", "0;86"},     {"\x1b[34~", "0;93"},     {"\x1b[11^", "0;94"},
      {"\x1b[23$", "0;135"},    {"\x1b\x1b[14~", "0;107"}, {"\x1b[13~", "0;61"},
      {"\x1b[1;6P", "0;94"},    {"\x1b[1;7P", "0;104"},
  });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  ExpectAll({
      {"\x1b[A", "0;72"},      {"\x1b[B", "0;80"},      {"\x1b[C", "0;77"},      {"\x1b[D", "0;75"},
      {"\x1bOA", "0;72"},      {"\x1b[H", "0;71"},      {"\x1b[F", "0;79"},      {"\x1bOH", "0;71"},
      {"\x1b[1~", "0;71"},     {"\x1b[4~", "0;79"},     {"\x1b[7~", "0;71"},     {"\x1b[8~", "0;79"},
      {"\x1b[2~", "0;82"},     {"\x1b[3~", "0;83"},     {"\x1b[5~", "0;73"},     {"\x1b[6~", "0;81"},
      {"\x1b[1;5D", "0;115"},  {"\x1b[1;5C", "0;116"},  {"\x1b[5;5~", "0;132"},  {"\x1b[6;5~", "0;118"},
      {"\x1b[1;5H", "0;119"},  {"\x1b[1;5F", "0;117"},  {"\x1bOd", "0;115"},     {"\x1bOc", "0;116"},
      {"\x1b[5^", "0;132"},    {"\x1b[6^", "0;118"},    {"\x1b[7^", "0;119"},    {"\x1b[8^", "0;117"},
      {"\x1b[d", "0;75"},      {"\x1b[1;2A", "0;72"},   {"\x1b[1;3A", "0;152"},  {"\x1b[Z", "0;15"},
      {"\x1b[E", "0;76"},      {"\x1b[3;5~", "0;147"},  {"\x1b\x1b[A", "0;152"},
  });
}

TEST(KeyDecoder, AltKeysAsEscPrefixAndEightBitForm) {
  ExpectAll({
      {"\x1bx", "0;45"},  {"\x1bX", "0;45"},   {"\xf8", "0;45"},   {"\x1bq", "0;16"},  {"\x1bp", "0;25"},
      {"\x1b" "a", "0;30"}, {"\x1bl", "0;38"}, {"\x1bz", "0;44"}, {"\x1bm", "0;50"},  {"\x1bw", "0;17"},
      {"\x1b" "1", "0;120"}, {"\x1b" "8", "0;127"}, {"\x1b" "9", "0;128"}, {"\x1b" "0", "0;129"},
      {"\xb1", "0;120"},  {"\x1b-", "0;130"},  {"\x1b=", "0;131"}, {"\x1b\x7f", "0;14"}, {"\x1b\r", "0;28"},
      {"\x1b\x18", "0;45"}, {"\x1b[", "0;26"}, {"\x1bO", "0;24"},
  });
}

TEST(KeyDecoder, ControlKeysAndCtrlEnter) {
  ExpectAll({
      {"\x13", "19"},           {"\x11", "17"},         {"\x03", "3"},          {"\x7f", "8"},
      {"\x08", "8"},            {"\t", "9"},            {"\r", "13"},           {"\n", "10"},
      {"\x1b[27;5;13~", "10"},  {"\x1b[13;5u", "10"},   {"\x1b[27;5;9~", "0;148"}, {"\x1b[27;2;13~", "13"},
      {"\x1b[27;3;120~", "0;45"}, {"\x1b[27;5;98~", "2"},
  });
  EXPECT_EQ(Decode(std::string_view("\0", 1)), "0;3");
}

TEST(KeyDecoder, TypedTextBecomesCodePage437) {
  ExpectAll({
      {"abc", "97 98 99"},
      {"\xc3\xa5", "134"},          // å
      {"\xc3\x85", "143"},          // Å
      {"\xc3\xb6\xc3\xa4", "148 132"},
      {"\xe2\x96\x91", "176"},      // light shade
      {"\xe2\x98\xba", ""},         // a smiley has a glyph at 01h, but is never a control code
      {"\xe2\x8c\x82", ""},         // the house glyph is 7Fh: never typed
      {"\xe2\x82\xac", ""},         // the euro sign has no code page 437 form
      {"\xc3\xb8", ""},             // nor has ø
  });
}

TEST(KeyDecoder, InvalidUtf8IsDropped) {
  ExpectAll({
      {"\x80" "a", "97"},            // stray continuation byte
      {"\xbf\xbf" "a", "97"},
      {"\xc0\xaf" "a", "97"},        // overlong slash
      {"\xe0\x80\xaf" "a", "97"},    // overlong, three bytes
      {"\xed\xa0\x80" "a", "97"},    // surrogate
      {"\xf4\x90\x80\x80" "a", "97"}, // beyond U+10FFFF
      {"\xf5\x80\x80\x80" "a", "97"},
      {"\xe2\x82" "a", "97"},        // cut short by ASCII
      {"\xe2\x82", ""},              // cut short by the timeout
      {"\xe2\x82\x1b[A", "0;72"},    // cut short by a key's sequence
  });
}

TEST(KeyDecoder, UnknownAndBrokenSequencesAreDroppedWhole) {
  ExpectAll({
      {"\x1b[99~" "a", "97"},          // unknown number
      {"\x1b[200~" "a", "97"},         // bracketed paste marker
      {"\x1b[1;5y" "a", "97"},         // unknown final
      {"\x1b[?1;2R" "a", "97"},        // a private report
      {"\x1b[>0;276;0c" "a", "97"},    // secondary device attributes
      {"\x1b[1 q" "a", "97"},          // intermediate byte
      {"\x1bO" "z" "a", "97"},         // unknown SS3 key
      {"\x1b[1;5" "\r", "13"},         // broken off by a control character
      {"\x1b[1;5\x1b[B", "0;80"},      // broken off by the next key
      {"\x1b[1;5", ""},                // cut short by the timeout
      {"\x1b[[Z" "a", "97"},
      {"\x1b[57376u" "a", "97"},       // kitty's F13
      // Sequences with the finals of F1..F4 that are no function key.
      {"\x1b[Q" "a", "97"},  {"\x1b[R" "a", "97"},    {"\x1b[2P" "a", "97"},
      {"\x1b[5;5P" "a", "97"}, {"\x1b[1;2;3S" "a", "97"},
  });
  // Longer than any key's sequence: dropped up to its final byte.
  EXPECT_EQ(Decode("\x1b[" + std::string(100, '1') + "~a"), "97");
  EXPECT_EQ(Decode("\x1b[" + std::string(20, ';') + "Ab"), "98");
}

TEST(KeyDecoder, StWithTheKeypadInNumericModeAndKittysBareFunctionKeys) {
  ExpectAll({
      {"\x1b[4h", "0;82"},  // Ins
      {"\x1b[P", "0;83"},   // Del, not F1
      {"\x1b[J", "0;117"},  // Ctrl-End
      {"\x1b[2~", "0;82"},  {"\x1b[3~", "0;83"}, {"\x1b[1;5F", "0;117"},  // the same in application mode
  });
  // kitty 0.26 sends F1..F4 bare, F3 too: the logger never asks for a
  // cursor position report, whose final R it shares.
  ExpectAll({{"\x1b[P", "0;59"}, {"\x1b[Q", "0;60"}, {"\x1b[R", "0;61"}, {"\x1b[S", "0;62"},
             {"\x1b[1;1:3R", ""}, {"\x1b[1;2R", "0;86"}, {"\x1b[1;5R", "0;96"}},
            true);
}

TEST(KeyDecoder, KittyKeysPressRepeatReleaseAndText) {
  ExpectAll(
      {
          {"\x1b[97u", "97"},                 // press, no text asked
          {"\x1b[97;1:1u", "97"},             // explicit press
          {"\x1b[97;1:2u", "97"},             // repeat
          {"\x1b[97;1:3u", ""},               // release
          {"\x1b[97;2;65u", "65"},            // Shift-a with its text
          {"\x1b[97;65u", "65"},              // Caps Lock on, no text: A
          {"\x1b[229;;229u", "134"},          // å with its text
          {"\x1b[97;3u", "0;30"},             // Alt-a
          {"\x1b[120;3:1u", "0;45"},          // Alt-x
          {"\x1b[115;5u", "19"},              // Ctrl-s
          {"\x1b[13u", "13"},                 // Enter
          {"\x1b[13;5u", "10"},               // Ctrl-Enter
          {"\x1b[27u", "27"},                 // Esc, with no timeout to wait for
          {"\x1b[127u", "8"},                 // Backspace
          {"\x1b[9;2u", "0;15"},              // Shift-Tab
          {"\x1b[49;3u", "0;120"},            // Alt-1
          {"\x1b[1;1:3P", ""},                // F1 released
          {"\x1b[1;5:1P", "0;94"},            // Ctrl-F1 pressed
          {"\x1b[5;5:3~", ""},                // Ctrl-PgUp released
          {"\x1b[57358u", ""},                // the Caps Lock key itself
          {"\x1b[57441;2u", ""},              // left Shift
          {"\x1b[57399u", "48"},              // keypad 0
          {"\x1b[57414;5u", "10"},            // keypad Enter with Ctrl
          {"\x1b[57417u", "0;75"},            // keypad Left
          {"\x1b[57427~", "0;76"},            // keypad 5 (begin)
      },
      true);
}

TEST(KeyDecoder, KittyLockBitsGiveCapsLock) {
  struct CapsCase {
    const char* bytes;
    bool kitty;
    int caps;  // -1: no observation, -2 not known, 0 off, 1 on
  };
  const CapsCase cases[] = {
      {"\x1b[97;65u", true, 1},       {"\x1b[97;65:3u", true, 1},  // a release still tells the lock
      {"\x1b[97u", true, 0},          {"\x1b[97;2u", true, 0},      {"\x1b[A", true, 0},
      {"\x1b[1;65A", true, 1},
      {"\x1b[57358;65:3u", true, -2},  // the Caps Lock key let go, its press unseen
      {"\x1b[57358;1:3u", true, 0},
      {"\x1b[1;129P", true, 0},       // Num Lock only
      {"\x1b[A", false, -1},          {"\x1b[1;5A", false, -1},     {"\x1b[97;65u", false, 1},
      {"a", true, -1},                // plain text (a paste) says nothing
      {"\x1b[57358;65u", true, 0},    // the Caps Lock key pressed with the lock on: see caps_lock_keys_test
      {"\x1b[57358u", true, -1},      // and with it off, before any bit was seen
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    decoder.SetKittyKeyboard(c.kitty);
    int caps = -1;
    for (const auto& event : decoder.Feed(c.bytes, 0)) {
      if (event.kind == InputEvent::Kind::CapsLock) caps = !event.capsLockKnown ? -2 : event.capsLockOn ? 1 : 0;
    }
    EXPECT_EQ(caps, c.caps) << testing::PrintToString(c.bytes) << (c.kitty ? " (kitty)" : "");
  }
}

TEST(KeyDecoder, TerminalAnswersToTheKeyboardQuery) {
  KeyDecoder decoder;
  auto events = decoder.Feed("\x1b[?27u\x1b[?62;22c", 0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::KittyFlags);
  EXPECT_EQ(events[0].kittyFlags, 27);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::DeviceAttributes);
}

TEST(KeyDecoder, LoneEscWaitsForItsTimeout) {
  KeyDecoder decoder;
  EXPECT_EQ(KeysOf(decoder.Feed("\x1b", 100)), "");
  ASSERT_TRUE(decoder.Deadline());
  EXPECT_EQ(*decoder.Deadline(), 100 + KeyDecoder::EscapeTimeoutMs);
  EXPECT_EQ(KeysOf(decoder.Timeout(100 + KeyDecoder::EscapeTimeoutMs - 1)), "");
  EXPECT_EQ(KeysOf(decoder.Timeout(100 + KeyDecoder::EscapeTimeoutMs)), "27");
  EXPECT_FALSE(decoder.Deadline());
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWithinTheTimeout) {
  KeyDecoder decoder;
  EXPECT_EQ(KeysOf(decoder.Feed("\x1b", 0)), "");
  EXPECT_EQ(KeysOf(decoder.Feed("[1;", 20)), "");
  // The timeout counts from the last byte, so a slow sequence still decodes.
  EXPECT_EQ(KeysOf(decoder.Timeout(40)), "");
  EXPECT_EQ(KeysOf(decoder.Feed("5P", 50)), "0;94");
}

TEST(KeyDecoder, EscFollowedLateByAKeyIsTwoKeys) {
  KeyDecoder decoder;
  EXPECT_EQ(KeysOf(decoder.Feed("\x1b", 0)), "");
  // The console missed the deadline: the next read settles the Esc first.
  EXPECT_EQ(KeysOf(decoder.Feed("x", 200)), "27 120");
}

TEST(KeyDecoder, EscTwiceIsTwoEscKeys) {
  EXPECT_EQ(Decode("\x1b\x1b"), "27 27");
  EXPECT_EQ(Decode("\x1b\x1b\x1b"), "27 27 27");
  EXPECT_EQ(Decode("\x1b\x1bx"), "27 0;45");
  KeyDecoder decoder;
  EXPECT_EQ(KeysOf(decoder.Feed("\x1b", 0)), "");
  EXPECT_EQ(KeysOf(decoder.Feed("\x1b", 100)), "27");
  EXPECT_EQ(KeysOf(decoder.Timeout(100 + KeyDecoder::EscapeTimeoutMs)), "27");
}

TEST(KeyDecoder, EightBitAltFormWaitsLikeALeadByte) {
  KeyDecoder decoder;
  // E1h begins a three-byte character; alone, it is Alt-A once the timeout has come.
  EXPECT_EQ(KeysOf(decoder.Feed("\xe1", 0)), "");
  EXPECT_EQ(KeysOf(decoder.Timeout(KeyDecoder::EscapeTimeoutMs)), "0;30");
  EXPECT_EQ(KeysOf(decoder.Feed("\xe1" "b", 100)), "0;30 98");
}

}  // namespace
}  // namespace terminal
