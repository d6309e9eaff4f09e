// The key test screen, driven the way an operator uses it: keys in, screen out.
#include "terminal/key_test.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"
#include "terminal/key_names.h"
#include "terminal/pc_keys.h"

namespace terminal {
namespace {

using namespace harness::keys;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Row(int row) { return Trimmed(harness::ScreenLine(row)); }

constexpr int FirstListRow = 9;
constexpr int CapsLockRow = 7;

struct KeyTestScreen : testing::Test {
  KeyTestScreen() {
    machine.Run([this] { exitCode = RunKeyTest(); });
    EXPECT_TRUE(machine.WaitIdle());
  }
  harness::TestMachine machine;
  platform::InterruptHandler userTickBefore = platform::GetVector(platform::UserTickVector);
  int exitCode = -1;
};

TEST_F(KeyTestScreen, ShowsEachKeyAsItsCodeAndName) {
  EXPECT_EQ(Row(1), " zentclog key test: the keys of this terminal as the logger reads them");
  EXPECT_EQ(harness::AttributeAt(1, 1), 0x1F);
  machine.Press(F(1));
  machine.Type("a");
  machine.Press(Ctrl('s'));
  machine.Press(AltDigit(0));
  machine.Press(CtrlEnter);
  machine.Press(ShiftF(5));
  machine.Type("\x86");
  machine.Press(Esc);
  machine.Press(Alt('x'));
  ASSERT_TRUE(machine.WaitIdle());
  const char* expected[] = {" 0;59  F1",    " 97  a",        " 19  Ctrl-S", " 0;129  Alt-0", " 10  Ctrl-Enter",
                            " 0;88  Shift-F5", " 134  å",     " 27  Esc",    " 0;45  Alt-X"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Row(FirstListRow + i), expected[i]);
  EXPECT_FALSE(machine.Ended());  // Esc, then another key: not two in a row
}

TEST_F(KeyTestScreen, ListScrollsUnderTheHeading) {
  for (int i = 0; i < 30; ++i) machine.Type(std::string(1, static_cast<char>('A' + i % 26)));
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_EQ(Row(24), " 68  D");  // the 30th key, with the cursor on the free line below
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(Row(FirstListRow), " 79  O");  // keys 15..30 stay in view
  EXPECT_EQ(Row(1), " zentclog key test: the keys of this terminal as the logger reads them");
}

TEST_F(KeyTestScreen, EscTwiceInARowEndsIt) {
  machine.Press(Esc);
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_FALSE(machine.Ended());
  machine.Press(Esc);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 0);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(platform::GetVector(platform::UserTickVector), userTickBefore);  // the hook is gone
}

TEST_F(KeyTestScreen, ShowsTheCapsLockFlagAsTheProgramSeesIt) {
  EXPECT_EQ(Row(CapsLockRow), " Caps Lock, as the program sees it: off");
  // On at start: the flag stays clear until the lock has been seen off.
  platform::ReportCapsLock(true);
  machine.Ticks(1);
  EXPECT_EQ(Row(CapsLockRow), " Caps Lock, as the program sees it: off");
  platform::ReportCapsLock(false);
  platform::ReportCapsLock(true);
  machine.Ticks(1);
  EXPECT_EQ(Row(CapsLockRow), " Caps Lock, as the program sees it: ON");
  platform::ReportCapsLock(false);
  machine.Ticks(1);
  EXPECT_EQ(Row(CapsLockRow), " Caps Lock, as the program sees it: off");
}

TEST(KeyNames, NamesOfTheKeyMaps) {
  struct Named {
    uint8_t character, scan;
    const char* line;
  };
  const Named cases[] = {
      {0, 59, "0;59  F1"},           {0, 68, "0;68  F10"},         {0, 84, "0;84  Shift-F1"},
      {0, 93, "0;93  Shift-F10"},    {0, 94, "0;94  Ctrl-F1"},     {0, 97, "0;97  Ctrl-F4"},
      {0, 104, "0;104  Alt-F1"},     {0, 106, "0;106  Alt-F3"},    {0, 107, "0;107  Alt-F4"},
      {0, 111, "0;111  Alt-F8"},     {0, 133, "0;133  F11"},       {0, 134, "0;134  F12"},
      {0, 136, "0;136  Shift-F12"},  {0, 139, "0;139  Alt-F11"},   {0, 16, "0;16  Alt-Q"},
      {0, 25, "0;25  Alt-P"},        {0, 30, "0;30  Alt-A"},       {0, 38, "0;38  Alt-L"},
      {0, 44, "0;44  Alt-Z"},        {0, 50, "0;50  Alt-M"},       {0, 120, "0;120  Alt-1"},
      {0, 127, "0;127  Alt-8"},      {0, 129, "0;129  Alt-0"},     {0, 115, "0;115  Ctrl-Left"},
      {0, 116, "0;116  Ctrl-Right"}, {0, 117, "0;117  Ctrl-End"},  {0, 118, "0;118  Ctrl-PgDn"},
      {0, 119, "0;119  Ctrl-Home"},  {0, 132, "0;132  Ctrl-PgUp"}, {0, 82, "0;82  Ins"},
      {0, 83, "0;83  Del"},          {0, 15, "0;15  Shift-Tab"},   {97, 0, "97  a"},
      {19, 0, "19  Ctrl-S"},         {10, 0, "10  Ctrl-Enter"},    {13, 0, "13  Enter"},
      {8, 0, "8  Backspace"},        {27, 0, "27  Esc"},           {32, 0, "32  Space"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyTestLine(c.character, c.scan), c.line);
}

// Every extended code the decoder's key tables can give has a name.
TEST(KeyNames, EveryDecodedExtendedKeyHasAName) {
  std::set<uint8_t> scans;
  auto add = [&](std::optional<PcKey> key) {
    if (key && key->character == 0) scans.insert(key->scan);
  };
  for (int bits = 0; bits < 8; ++bits) {
    Modifiers modifiers = ModifiersOfParameter(bits + 1);
    for (int n = 1; n <= 12; ++n) add(FunctionKey(n, modifiers));
    for (int k = 0; k <= static_cast<int>(NavigationKey::Delete); ++k) {
      add(NavigationKeyCode(static_cast<NavigationKey>(k), modifiers));
    }
    for (char32_t c = 0; c < 128; ++c) add(TextKey(c, modifiers));
  }
  EXPECT_GT(scans.size(), 100u);
  for (uint8_t scan : scans) EXPECT_NE(ExtendedKeyName(scan), "?") << "scan " << int(scan);
}

}  // namespace
}  // namespace terminal
