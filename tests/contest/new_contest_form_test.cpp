#include "contest/new_contest_form.h"

#include <string>
#include <vector>

#include "contest/form_pickers.h"
#include "contest_fixture.h"
#include "platform/notices.h"

namespace contest::testing {
namespace {

using harness::AttributeAt;
using harness::ScreenBytes;
using harness::ScreenLine;
namespace keys = harness::keys;

// What the default setup writer saw when the form called it.
int saveCalls = 0;
std::array<std::string, 11> messagesAtSave;
void FakeSaveDefaultSetup(platform::FileWrites&) {
  ++saveCalls;
  for (int k = 1; k <= 10; ++k) messagesAtSave[static_cast<std::size_t>(k)] = keyer::CwMessages[k].Str();
}

constexpr int FieldColumn = 26;
constexpr int CallRow = 5, LocatorRow = 7, OperatorsRow = 9, HomeRow = 11, PortableRow = 13, ClassRow = 15;

// Two serial ports and one parallel port, as on many station PCs.
class NewContestFormTest : public ContestTest {
 protected:
  NewContestFormTest() {
    saveCalls = 0;
    messagesAtSave = {};
    InstallPorts({true, true, false, false}, {true, false, false});
  }

  void StartForm() {
    Start([] { RunNewContestScreen(&FakeSaveDefaultSetup); });
  }
  // The five text fields filled in, the category picker open.
  void FillStationData() {
    Enter("sm5abc");
    Enter("jo59jx");
    Enter("SM5ABC, SM5XYZ");
    Enter("STORGATAN 1, 75000 UPPSALA");
    Enter("HILL 2");
  }
  // From the category picker to the end: Enter for SINGLE-OP, then the
  // port keys, then Enter at the prompt.
  void ChooseAndAccept(std::initializer_list<harness::Key> portKeys) {
    Press({keys::Enter});
    Press(portKeys);
    Press({keys::Enter});
    Finish();
  }
  static ScreenPosition Field(int row) { return {FieldColumn, row}; }
  // The window row (from 1) of the CW PORT window that the bar stands on.
  static int PortBarRow(int rows) {
    for (int r = 1; r <= rows; ++r) {
      if (AttributeAt(59, 10 + r) == 0x27) return r;
    }
    return 0;
  }
};

TEST_F(NewContestFormTest, FillsTheParameterFileAndTheMessages) {
  StartForm();
  FillStationData();
  EXPECT_NE(ScreenLine(5).find(" CATEGORY "), std::string::npos);
  Press({keys::Enter});
  EXPECT_EQ(ScreenBytes(61, 11, 7), "1. COM1");
  EXPECT_EQ(ScreenBytes(61, 12, 7), "2. COM2");
  EXPECT_EQ(ScreenBytes(61, 13, 7), "3. LPT1");
  EXPECT_SCREEN("new_contest_form");
  Type("3");
  Press({keys::Enter});
  EXPECT_EQ(ScreenBytes(FieldColumn, ClassRow, 34), "SINGLE-OP       Enter to accept...");
  EXPECT_FALSE(machine.FileExists("TEST.PAR")) << "nothing is written before Enter";
  Press({keys::Enter});
  Finish();

  EXPECT_EQ(TextLines(machine.ReadFile("TEST.PAR")),
            (std::vector<std::string>{"SM5ABC", "JO59JX", "SM5ABC, SM5XYZ", "STORGATAN 1, 75000 UPPSALA", "HILL 2",
                                      "SINGLE-OP", "890", "0", "AU", "2", ""}))
      << "LPT1 is keyed through its control register 378h + 2";
  EXPECT_TRUE(core::NewContest);
  EXPECT_EQ(saveCalls, 1) << "DEFAULT.SET did not exist";
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(messagesAtSave[static_cast<std::size_t>(k)], DefaultCwMessages[static_cast<std::size_t>(k)])
        << "the default setup is written with the new messages, F" << k;
  }
}

TEST_F(NewContestFormTest, AnExistingDefaultSetupIsLeftAlone) {
  machine.WriteFile("DEFAULT.SET", "mine");
  keyer::SetCwMessage(5, "TEST %5");
  StartForm();
  FillStationData();
  ChooseAndAccept({keys::Enter});
  EXPECT_EQ(saveCalls, 0);
  EXPECT_EQ(machine.ReadFile("DEFAULT.SET"), "mine");
  EXPECT_EQ(keyer::CwMessages[1].View(), "CQ TEST %5 %5");
  EXPECT_EQ(keyer::CwMessages[5].View(), "TEST %5") << "F5 has no default";
  EXPECT_EQ(keyer::CwMessages[10].View(), "%1 %2%3 %4");
}

TEST_F(NewContestFormTest, TheCallFieldNeedsACallUnlessLeftWithTabOrUp) {
  StartForm();
  Press({keys::Enter});
  EXPECT_EQ(CursorPosition(), Field(CallRow));
  Press({keys::Down});
  EXPECT_EQ(CursorPosition(), Field(CallRow));
  Press({keys::Tab});
  EXPECT_EQ(CursorPosition(), Field(LocatorRow)) << "Tab leaves the call empty";
  EXPECT_TRUE(core::OwnCall.Empty());
}

TEST_F(NewContestFormTest, UpAlsoLeavesAnEmptyCallField) {
  StartForm();
  Press({keys::Up});
  EXPECT_EQ(CursorPosition(), Field(LocatorRow));
}

TEST_F(NewContestFormTest, OnlyAWholeLocatorLeavesItsField) {
  StartForm();
  Enter("SM5ABC");
  Enter("JO59");
  EXPECT_EQ(CursorPosition(), Field(LocatorRow));
  EXPECT_EQ(ScreenBytes(FieldColumn, LocatorRow, 6), "      ") << "a refused locator is emptied";
  Enter("JS59JX");
  EXPECT_EQ(CursorPosition(), Field(LocatorRow));
  Type("jo59jx");
  Press({keys::Esc});
  EXPECT_EQ(CursorPosition(), Field(OperatorsRow)) << "a valid locator goes on with any key";
  EXPECT_EQ(core::OwnLocator.View(), "JO59JX");
}

TEST_F(NewContestFormTest, OperatorAndHomeFieldsAreLeftOnlyForwards) {
  StartForm();
  Enter("SM5ABC");
  Enter("JO59JX");
  for (harness::Key key : {keys::Esc, keys::Up, keys::Tab}) {
    Press({key});
    EXPECT_EQ(CursorPosition(), Field(OperatorsRow));
  }
  Press({keys::Down});
  EXPECT_EQ(CursorPosition(), Field(HomeRow));
  for (harness::Key key : {keys::Esc, keys::Up, keys::Tab}) {
    Press({key});
    EXPECT_EQ(CursorPosition(), Field(HomeRow));
  }
  Press({keys::Enter});
  EXPECT_EQ(CursorPosition(), Field(PortableRow));
  Press({keys::Esc});
  EXPECT_NE(ScreenLine(5).find(" CATEGORY "), std::string::npos) << "the portable address is left with any key";
}

struct CategoryCase {
  std::string name;
  std::vector<harness::Key> keys;
  std::string category;
};

TEST_F(NewContestFormTest, TheCategoryPicker) {
  const std::vector<CategoryCase> cases = {
      {"Enter", {keys::Enter}, "SINGLE-OP"},
      {"Esc", {keys::Esc}, "SINGLE-OP"},
      {"2 and Enter", {{'2', 0}, keys::Enter}, "MULTI-OP"},
      {"Down and Enter", {keys::Down, keys::Enter}, "MULTI-OP"},
      {"Down and Esc", {keys::Down, keys::Esc}, "SINGLE-OP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetContest();
    StartForm();
    FillStationData();
    for (harness::Key key : c.keys) machine.Press(key);
    ASSERT_TRUE(machine.WaitIdle());
    std::string shown = c.category;
    shown.resize(9, ' ');
    EXPECT_EQ(ScreenBytes(FieldColumn, ClassRow, 9), shown);
    Press({keys::Enter, keys::Enter});
    Finish();
    EXPECT_EQ(TextLines(machine.ReadFile("TEST.PAR")).at(5), c.category);
  }
}

// The ports a machine has and the rows the port window lists for them.
struct PortSet {
  std::array<bool, 4> com;
  std::array<bool, 3> lpt;
  std::vector<std::string> rows;
};

struct PortCase {
  std::string name;
  PortSet ports;
  int barRow;  // where the bar starts
  std::vector<harness::Key> keys;
  uint16_t keyingRegister;
};

TEST_F(NewContestFormTest, ThePortPicker) {
  const PortSet station = {{true, true}, {true}, {"1. COM1", "2. COM2", "3. LPT1"}};
  const PortSet everyPort = {{true, true, true, true},
                             {true, true, true},
                             {"1. COM1", "2. COM2", "3. COM3", "4. COM4", "5. LPT1", "6. LPT2", "7. LPT3"}};
  const PortSet oneSerial = {{true}, {}, {"1. COM1"}};
  const PortSet withGaps = {{false, true}, {false, true}, {"1. COM2", "2. LPT2"}};
  std::vector<harness::Key> downToTheEnd(6, keys::Down);
  downToTheEnd.push_back(keys::Enter);
  const std::vector<PortCase> cases = {
      {"Enter on the second row", station, 2, {keys::Enter}, 0x2FC},
      {"Esc gives the second row", station, 2, {keys::Esc}, 0x2FC},
      {"3 picks the parallel port", station, 2, {{'3', 0}, keys::Enter}, 0x37A},
      {"Up to the first row", station, 2, {keys::Up, keys::Enter}, 0x3FC},
      {"only four rows have a hot key", everyPort, 2, {{'7', 0}, keys::Enter}, 0x2FC},
      {"Down to the last row", everyPort, 2, downToTheEnd, 0x3BE},
      {"one port: the bar starts on it", oneSerial, 1, {keys::Esc}, 0x3FC},
      {"a gap in the table is no port", withGaps, 2, {keys::Enter}, 0x27A},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetContest();
    InstallPorts(c.ports.com, c.ports.lpt);
    StartForm();
    FillStationData();
    Press({keys::Enter});
    int rows = static_cast<int>(c.ports.rows.size());
    for (int r = 1; r <= rows; ++r)
      EXPECT_EQ(ScreenBytes(61, 10 + r, 7), c.ports.rows[static_cast<std::size_t>(r - 1)]);
    EXPECT_EQ(ScreenBytes(57, 11 + rows, 1), "\xC8") << "the window ends below the last port";
    EXPECT_EQ(PortBarRow(rows), c.barRow);
    for (harness::Key key : c.keys) machine.Press(key);
    Press({keys::Enter});
    Finish();
    EXPECT_EQ(core::KeyerPort, c.keyingRegister);
  }
}

TEST_F(NewContestFormTest, WithoutAnyPortTheFormSaysSoAndStoresARegisterThatKeysNothing) {
  InstallPorts({}, {});
  platform::ResetNotices();
  StartForm();
  FillStationData();
  Press({keys::Enter});
  EXPECT_EQ(ScreenBytes(61, 11, 7), "NO PORT");
  Press({keys::Enter});
  EXPECT_TRUE(platform::HasNotices()) << "the operator is told why CW keys nothing";
  Press({keys::Enter});
  Finish();
  EXPECT_EQ(core::KeyerPort, NoKeyingRegister);
  EXPECT_EQ(TextLines(machine.ReadFile("TEST.PAR")).at(6), "0");
}

TEST_F(NewContestFormTest, AnyOtherKeyAtThePromptRedrawsTheFormWithTheValues) {
  StartForm();
  FillStationData();
  Press({keys::Enter, keys::Enter});
  Type("x");
  EXPECT_EQ(CursorPosition(), Field(CallRow));
  EXPECT_EQ(ScreenBytes(FieldColumn, CallRow, 6), "SM5ABC");
  EXPECT_EQ(ScreenBytes(FieldColumn, LocatorRow, 6), "JO59JX");
  EXPECT_EQ(ScreenBytes(FieldColumn, PortableRow, 6), "HILL 2");
  EXPECT_EQ(ScreenBytes(FieldColumn, ClassRow, 9), "         ") << "the class is picked again";
  EXPECT_NE(ScreenLine(2).find("VHF CONTEST LOG ver. 5.45"), std::string::npos);
  // The values stand: Enter through the fields and the pickers.
  Press({keys::Enter, keys::Enter, keys::Enter, keys::Enter, keys::Enter});
  Type("2");
  ChooseAndAccept({keys::Enter});
  EXPECT_EQ(TextLines(machine.ReadFile("TEST.PAR")).at(0), "SM5ABC");
  EXPECT_EQ(TextLines(machine.ReadFile("TEST.PAR")).at(5), "MULTI-OP");
}

TEST_F(NewContestFormTest, EscInTheCallFieldEndsTheProgramWithNothingWritten) {
  StartForm();
  Type("SM5");
  Press({keys::Esc});
  Finish();
  EXPECT_EQ(machine.ExitCode(), 0);
  EXPECT_FALSE(machine.FileExists("TEST.PAR"));
  EXPECT_EQ(saveCalls, 0);
  EXPECT_FALSE(core::NewContest);
  EXPECT_EQ(ScreenLine(2).find_first_not_of(' '), std::string::npos) << "the screen is cleared";
}

}  // namespace
}  // namespace contest::testing
