// The keyer's commands typed into the call field: what they change and what
// the status panel or the bottom line then shows.
#include "commands/command.h"

#include <functional>
#include <string>
#include <vector>

#include "harness/screen_capture.h"
#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "keyer/send_buffer.h"
#include "logbook/contest_header.h"
#include "platform/ports.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"

namespace commands {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;

class CommandsTest : public keyer::testing::KeyerTest {
 protected:
  CommandsTest() { screen::MakeLogWindowCurrent(); }
};

// A command, then the text at a screen position and a check of the settings.
struct CommandCase {
  std::string text;
  int column, row;  // on the screen
  std::string shown;
  std::function<bool()> settings;
};

void RunCases(const std::vector<CommandCase>& cases) {
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(RunCommand(c.text));
    EXPECT_EQ(ScreenBytes(c.column, c.row, static_cast<int>(c.shown.size())), c.shown);
    EXPECT_EQ(AttributeAt(c.column, c.row) >> 4, c.row == 25 ? 6 : 4) << "brown bottom line, red panel";
    EXPECT_TRUE(c.settings());
    EXPECT_EQ(platform::GetTextState().left, screen::LogWindowLeft - 1) << "the log window is current again";
    EXPECT_EQ(platform::TextAttr() >> 4, 2) << "on green";
  }
}

TEST_F(CommandsTest, CqcqTogglesTheLoopAndSetsItsDelay) {
  using keyer::CqLoopCounter, keyer::CqLoopDelay, keyer::CqLoopOn, keyer::CqLoopPaused;
  keyer::CqLoopPaused = true;
  RunCases({
      {"CQCQ", 47, 8, "ON 3 sec.",
       [] { return CqLoopOn && CqLoopDelay == 60 && CqLoopCounter == 55 && !CqLoopPaused; }},
      {"CQCQ", 47, 8, "OFF      ", [] { return !CqLoopOn && CqLoopDelay == 60; }},
      {"CQCQ10", 47, 8, "ON 10 sec.", [] { return CqLoopOn && CqLoopDelay == 180 && CqLoopCounter == 175; }},
      {"CQCQ10", 47, 8, "OFF      ", [] { return !CqLoopOn; }},
      {"CQCQ99", 47, 8, "ON 99 sec.", [] { return CqLoopOn && CqLoopDelay == 1782; }},
      {"CQCQ0", 47, 8, "OFF      ", [] { return !CqLoopOn && CqLoopDelay == 60; }},
      {"CQCQX", 47, 8, "ON 3 sec.", [] { return CqLoopOn && CqLoopDelay == 60; }},
      {"CQCQ1X", 47, 8, "OFF      ", [] { return !CqLoopOn && CqLoopDelay == 60; }},
  });
}

TEST_F(CommandsTest, CqcqStartsTheFirstCallAboutFiveTicksLater) {
  keyer::SetCwMessage(1, "E");
  ASSERT_TRUE(RunCommand("CQCQ"));
  Ticks(11 * 5);
  EXPECT_TRUE(keyer::SendBufferEmpty());
  Ticks(11);
  EXPECT_FALSE(keyer::SendBufferEmpty()) << "the sixth slow tick finds the counter past the delay";
}

TEST_F(CommandsTest, SoundSetsThePitchOrSwitchesTheSidetoneOff) {
  using keyer::SidetoneHz, keyer::SidetoneOn;
  RunCases({
      {"SOUND800", 47, 4, "800 Hz  ", [] { return SidetoneOn && SidetoneHz == 800; }},
      {"SOUNDX", 47, 4, "OFF   ", [] { return !SidetoneOn && SidetoneHz == 800; }},
      {"SOUND", 47, 4, "OFF   ", [] { return !SidetoneOn && SidetoneHz == 800; }},
      {"SOUND1", 47, 4, "1 Hz  ", [] { return SidetoneOn && SidetoneHz == 1; }},
      {"SOUND0", 47, 4, "OFF   ", [] { return !SidetoneOn && SidetoneHz == 1; }},
      {"SOUND99999", 47, 4, "OFF   ", [] { return !SidetoneOn && SidetoneHz == 1; }},
      {"SOUND-5", 47, 4, "OFF   ", [] { return !SidetoneOn; }},
  });
}

TEST_F(CommandsTest, QrqKeepsSpeedPlusAccelerationAtMost60) {
  using keyer::CwAccel;
  keyer::CwSpeed = 44;
  RunCases({
      {"QRQ20", 20, 6, "16 WPM ", [] { return CwAccel == 16; }},
      {"QRQ", 20, 6, "16 WPM ", [] { return CwAccel == 16; }},
      {"QRQX", 20, 6, "16 WPM ", [] { return CwAccel == 16; }},
      {"QRQ5", 20, 6, "5 WPM ", [] { return CwAccel == 5; }},
  });
  EXPECT_EQ(keyer::KeyerTiming.DotTicks.load(), 9) << "the timing waits for the next +";
}

TEST_F(CommandsTest, ComAndLptChooseAPresentPortOrSaySo) {
  using keyer::PortName;
  RunCases({
      {"COM3", 3, 25, "  No COM3 here!", [] { return PortName == "COM1" && core::KeyerPort == 0x3FC; }},
      {"COM0", 3, 25, "  No COM0 here!", [] { return PortName == "COM1"; }},
      {"COM2", 20, 7, "COM2   ", [] { return PortName == "COM2" && core::KeyerPort == 0x2FC; }},
      {"COM1X", 20, 7, "COM1X   ", [] { return PortName == "COM1" && core::KeyerPort == 0x3FC; }},
      {"LPT2", 3, 25, "  No LPT2 here!", [] { return PortName == "COM1"; }},
      {"LPT1", 20, 7, "LPT1     ", [] { return PortName == "LPT1" && core::KeyerPort == 0x37A; }},
  });
  EXPECT_EQ(AttributeAt(3, 25), 0x6F);
  EXPECT_EQ(platform::PortIn(0x37A) & 0x09, 0x09);
}

TEST_F(CommandsTest, AbbrevAndCapsLock) {
  using keyer::AbbrevOn;
  RunCases({
      {"ABBREV", 47, 6, "OFF", [] { return !AbbrevOn; }},
      {"ABBREV", 47, 6, "ON ", [] { return AbbrevOn.load(); }},
  });
  keyer::CapsLockPttOff = true;
  EXPECT_TRUE(RunCommand("CAPSLOCK"));
  EXPECT_FALSE(keyer::CapsLockPttOff.load());
}

TEST_F(CommandsTest, OtherWordsAreCalls) {
  struct WordCase {
    const char* text;
    bool command;
  };
  for (const auto& [text, command] : {WordCase{"", true}, WordCase{"SM5ABC", false}, WordCase{"ABBREVX", false},
                                      WordCase{"CAPSLOCKS", false}, WordCase{"CQ", false}, WordCase{"SOUN", false},
                                      WordCase{"QR", false}}) {
    bool abbreviations = keyer::AbbrevOn.load();
    EXPECT_EQ(RunCommand(text), command) << '"' << text << '"';
    EXPECT_EQ(keyer::AbbrevOn.load(), abbreviations) << "nothing ran";
  }
}

TEST_F(CommandsTest, TheTableIsInTheOrderTheTextIsComparedWith) {
  const std::vector<std::string_view> order = {"QUIT",  "AURORA", "ADIF", "CAPSLOCK", "CQCQ",     "DBASE", "ABBREV",
                                               "TIME",  "SOUND",  "QRQ",  "COM",      "LPT",      "HELP",  "CHK",
                                               "PRINTLOG", "LOC", "QRB",  "MEM",      "DBLEFT",
                                               // the further logs for contest managers
                                               "EDI", "CABRILLO", "MAP",
                                               // the rules the contest scores by
                                               "RULES"};
  std::size_t next = 0;
  std::vector<std::string_view> keyerCommands;
  for (const Command& command : CommandTable()) {
    while (next < order.size() && order[next] != command.Name) ++next;
    EXPECT_LT(next, order.size()) << command.Name << " out of order or unknown";
    if (command.Name == "CAPSLOCK" || command.Name == "CQCQ" || command.Name == "ABBREV" || command.Name == "SOUND" ||
        command.Name == "QRQ" || command.Name == "COM" || command.Name == "LPT") {
      keyerCommands.push_back(command.Name);
    }
  }
  EXPECT_EQ(keyerCommands.size(), 7u);
}

}  // namespace
}  // namespace commands
