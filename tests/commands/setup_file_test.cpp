// The setup files: the 21-line format byte for byte, the round trip, the
// reading rules, the bad files that are refused, and Ctrl-S.
#include "commands/setup_files.h"

#include <string>
#include <vector>

#include "harness/keys.h"
#include "harness/must_write.h"
#include "harness/screen_capture.h"
#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "keyer/messages.h"
#include "keyer/send_buffer.h"
#include "keyer/timer_engine.h"
#include "logbook/contest_header.h"
#include "logbook/settings.h"
#include "platform/halt.h"
#include "platform/interrupts.h"
#include "platform/key_codes.h"
#include "platform/notices.h"
#include "platform/ports.h"
#include "platform/timer.h"
#include "screen/window_stack.h"

namespace commands {
namespace {

namespace keys = harness::keys;

const std::string DefaultsFile =
    "22\r\n0\r\n1\r\nTRUE\r\nTRUE\r\n500\r\nFALSE\r\n 1.0000000000E+00\r\n600\r\nFALSE\r\n0\r\n"
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";

// A setup file of 21 lines with one line replaced.
std::string FileWithLine(int number, const std::string& text) {
  std::string lines[21] = {"22", "0", "1", "TRUE", "TRUE", "500", "FALSE", " 1.0000000000E+00", "600", "FALSE", "0"};
  lines[number - 1] = text;
  std::string file;
  for (const auto& line : lines) file += line + "\r\n";
  return file;
}

class SetupFileTest : public keyer::testing::KeyerTest {
 protected:
  SetupFileTest() { screen::InitWindowStack(); }
  std::string Message(int k) {
    platform::InterruptGuard masked;
    return keyer::CwMessages[static_cast<std::size_t>(k)].Str();
  }
  void Load(const std::string& bytes) {
    machine.WriteFile("DEFAULT.SET", bytes);
    LoadDefaultSetup();
  }
};

TEST_F(SetupFileTest, TheDefaultsAreWrittenLineByLine) {
  harness::MustWrite(SaveDefaultSetup);
  EXPECT_EQ(machine.ReadFile("DEFAULT.SET"), DefaultsFile);
}

TEST_F(SetupFileTest, LoadingTheDefaultsChangesNothing) {
  Load(DefaultsFile);
  EXPECT_EQ(keyer::CwSpeed.load(), 22);
  EXPECT_EQ(keyer::KeyerTiming.DotTicks.load(), 9);
  EXPECT_EQ(keyer::KeyerTiming.ElementGapTicks.load(), 6);
  EXPECT_EQ(SetupFileText(), DefaultsFile);
}

TEST_F(SetupFileTest, EverySettingMakesTheRoundTrip) {
  keyer::CwSpeed = 30;
  keyer::CwAccel = 8;
  keyer::AbbrevOn = false;
  keyer::SidetoneOn = false;
  keyer::SidetoneHz = 750;
  core::InstantCheckOn = true;
  keyer::DotSpaceRatio = 0.7;
  keyer::DashWeight = 675;
  keyer::CqLoopOn = true;
  keyer::CqLoopDelay = 180;
  for (int k = 1; k <= 10; ++k) keyer::SetCwMessage(k, "MSG " + std::to_string(k) + " %1 %2%3");
  harness::MustWrite([&](platform::FileWrites& writes) { WriteSetupFile(writes, "OP1.SET"); });
  std::string written = machine.ReadFile("OP1.SET");
  EXPECT_NE(written.find("\r\n 7.0000000000E-01\r\n"), std::string::npos);

  keyer::ResetKeyer();
  core::InstantCheckOn = false;
  platform::TextReader file = platform::TextReader::Open("op1.set");
  ReadSetupFields(file);
  EXPECT_EQ(keyer::CwSpeed.load(), 30);
  EXPECT_EQ(keyer::CwAccel.load(), 8);
  EXPECT_FALSE(keyer::AbbrevOn.load());
  EXPECT_FALSE(keyer::SidetoneOn.load());
  EXPECT_EQ(keyer::SidetoneHz.load(), 750);
  EXPECT_TRUE(core::InstantCheckOn);
  EXPECT_DOUBLE_EQ(keyer::DotSpaceRatio.load(), 0.7);
  EXPECT_EQ(keyer::DashWeight.load(), 675);
  EXPECT_TRUE(keyer::CqLoopOn.load());
  EXPECT_TRUE(keyer::CqLoopPaused.load()) << "a loaded CQ loop waits for F1";
  EXPECT_EQ(keyer::CqLoopDelay.load(), 180);
  EXPECT_EQ(Message(10), "MSG 10 %1 %2%3");
  harness::MustWrite([&](platform::FileWrites& writes) { WriteSetupFile(writes, "OP2.SET"); });
  EXPECT_EQ(machine.ReadFile("OP2.SET"), written) << "byte for byte";
}

TEST_F(SetupFileTest, ReadingRules) {
  struct RuleCase {
    std::string name;
    int line;
    std::string text;
    std::function<bool()> check;
  };
  const std::string sixty(60, 'K');
  const RuleCase cases[] = {
      {"a number is the line's first word", 1, "30 WPM", [] { return keyer::CwSpeed == 30; }},
      {"blanks before it are fine", 2, "  4", [] { return keyer::CwAccel == 4; }},
      {"true only in capitals", 4, "true", [] { return !keyer::AbbrevOn; }},
      {"trailing blanks count", 5, "TRUE ", [] { return !keyer::SidetoneOn; }},
      {"the database mode is the contest's", 3, "3", [] { return core::DatabaseMode == 1; }},
      {"not even a word sets it", 3, "OFF", [] { return core::DatabaseMode == 1; }},
      {"a message is cut to 50", 12, sixty, [] {
         platform::InterruptGuard masked;
         return keyer::CwMessages[1] == std::string(50, 'K');
       }},
      {"0 Hz is no sidetone", 6, "0", [] { return !keyer::SidetoneOn; }},
      {"a ratio of 0 is not taken", 8, " 0.0000000000E+00", [] { return keyer::DotSpaceRatio == 1.0; }},
      {"nor a negative one", 8, "-1.5", [] { return keyer::DotSpaceRatio == 1.0; }},
      {"nor one above 10", 8, "11", [] { return keyer::DotSpaceRatio == 1.0; }},
      {"10 is", 8, "10", [] { return keyer::DotSpaceRatio == 10.0; }},
      {"speed 0 keeps the timing", 1, "0", [] { return keyer::CwSpeed == 0 && keyer::KeyerTiming.DotTicks == 9; }},
      {"other odd values stay", 9, "5000", [] { return keyer::DashWeight == 5000; }},
      {"a hand-made CQ loop", 10, "TRUE", [] { return keyer::CqLoopOn && keyer::CqLoopPaused; }},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    keyer::ResetKeyer();
    core::DatabaseMode = 1;
    Load(FileWithLine(c.line, c.text));
    EXPECT_TRUE(c.check());
  }
}

TEST_F(SetupFileTest, AHeldCqLoopStartsWithF1) {
  keyer::SetCwMessage(1, "E");
  Load(FileWithLine(10, "TRUE"));
  Ticks(11 * 100);
  EXPECT_TRUE(keyer::SendBufferEmpty());
  keyer::SendMessage(platform::scan::F1);
  ASSERT_TRUE(SendAll());
  Ticks(11 * 5);
  EXPECT_FALSE(keyer::SendBufferEmpty()) << "the loop runs (delay 0)";
}

TEST_F(SetupFileTest, NoDefaultSetupLeavesTheDefaults) {
  keyer::CwSpeed = 30;
  LoadDefaultSetup();
  EXPECT_EQ(keyer::CwSpeed.load(), 30);
}

// A DEFAULT.SET that cannot be read: refused with a notice naming the file
// and the line, the defaults kept, and the program goes on.
struct BadFileCase {
  std::string name;
  std::string bytes;
  std::string reason;
};

TEST_F(SetupFileTest, ABadFileIsRefusedNamingItsLineAndChangesNothing) {
  std::string missing = FileWithLine(1, "30");
  missing.resize(missing.size() - 2 * 2);  // the last two (empty) message lines
  const BadFileCase cases[] = {
      {"a word where a number belongs", FileWithLine(6, "loud"), "DEFAULT.SET: line 6 "},
      {"an empty number line", FileWithLine(11, ""), "DEFAULT.SET: line 11 "},
      {"a missing line", missing, "DEFAULT.SET: line 20 is missing"},
      {"a number with letters stuck to it", FileWithLine(1, "22WPM"), "DEFAULT.SET: line 1 "},
      {"a ratio that is no number", FileWithLine(8, "wide"), "DEFAULT.SET: line 8 "},
      {"an abc first line", "abc\r\n", "DEFAULT.SET: line 1 is not a whole number"},
  };
  for (const BadFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ResetNotices();
    machine.WriteFile("DEFAULT.SET", FileWithLine(1, "30"));
    LoadDefaultSetup();
    ASSERT_EQ(keyer::CwSpeed.load(), 30);
    machine.WriteFile("DEFAULT.SET", c.bytes);
    LoadDefaultSetup();  // no run-time error
    std::vector<std::string> notices = platform::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].find("Not loaded - " + c.reason), 0u) << notices[0];
    EXPECT_EQ(keyer::CwSpeed.load(), 30) << "nothing of the file is taken";
    EXPECT_EQ(keyer::KeyerTiming.DotTicks.load(), 200 / 30);
  }
}

TEST_F(SetupFileTest, CtrlSWritesTheOperatorsFile) {
  struct NameCase {
    std::string typed;
    bool written;
    std::string file;
  };
  for (const auto& [typed, written, file] : {NameCase{"op1", true, "OP1.SET"}, NameCase{"A.B", false, "A.B.SET"},
                                             NameCase{"", false, ".SET"}, NameCase{"TOOLONGNAME", true, "TOOLONGN.SET"},
                                             NameCase{"A B", false, "A B.SET"}}) {
    SCOPED_TRACE(typed);
    bool result = !written;
    machine.Run([&result] { result = SaveSetup(); });
    ASSERT_TRUE(machine.WaitIdle());
    EXPECT_NE(harness::ScreenLine(3).find(" SAVE SETUP "), std::string::npos);
    EXPECT_EQ(harness::ScreenBytes(46, 4, 12), " OPERATOR : ");
    machine.Type(typed);
    machine.Press(keys::Enter);
    ASSERT_TRUE(machine.WaitEnded());
    EXPECT_EQ(result, written);
    EXPECT_EQ(machine.FileExists(file), written);
    if (written) {
      EXPECT_EQ(machine.ReadFile(file), SetupFileText());
    }
    EXPECT_EQ(screen::OpenWindowCount(), 0);
  }
}

}  // namespace
}  // namespace commands
