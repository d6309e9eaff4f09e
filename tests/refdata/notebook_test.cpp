#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "harness/keys.h"
#include "harness/must_write.h"
#include "locator/geometry.h"
#include "refdata_fixture.h"

namespace refdata::testing {
namespace {

namespace keys = harness::keys;

// Note 1 written out field by field: DL1ABC in JO62QM, 785 km, "144.300".
// Unused bytes behind a text are zero.
constexpr const char* Note1Hex =
    "06 44 4C 31 41 42 43 00 00 00 00 00 00 00 00 "                    // NbCall     "DL1ABC"
    "06 4A 4F 36 32 51 4D "                                            // NbLoc      "JO62QM"
    "11 03 "                                                           // NbQrb      785, little-endian
    "07 31 34 34 2E 33 30 30 00 00 00 00 00 00 00 00 00 00 00 00";      // NbRemarks  "144.300"

std::string FromHex(const char* hex) {
  std::istringstream in(hex);
  std::string bytes;
  unsigned value = 0;
  while (in >> std::hex >> value) bytes += static_cast<char>(value);
  return bytes;
}

NotebookRecord Note(std::string_view call, std::string_view loc, int16_t qrb, std::string_view remarks) {
  NotebookRecord note{};
  note.NbCall = call;
  note.NbLoc = loc;
  note.NbQrb = qrb;
  note.NbRemarks = remarks;
  return note;
}

std::string Bytes(const NotebookRecord& note) { return {reinterpret_cast<const char*>(&note), sizeof note}; }

// JO62QM from the own station JO89XI, worked out by hand: the sub-square
// centres are 59.3542 N 17.9583 E and 52.5208 N 13.3750 E; the haversine
// gives a central angle of 0.127329 rad, times 6377.02 km per radian (the
// scoring's radius) 811.98 km, shown in whole km.
constexpr const char* DistanceToJO62QM = "  811";

class NotebookTest : public RefdataTest {
 protected:
  NotebookTest() { locator::LocatorToPosition("JO89XI", locator::OwnLongitude, locator::OwnLatitude); }

  // Notes 1..count named N1, N2, ... as if loaded.
  static void HaveNotes(int count) {
    for (int i = 1; i <= count; ++i) Notebook[i] = Note("N" + std::to_string(i), "JO62QM", 785, "R" + std::to_string(i));
    NotebookNext = static_cast<uint16_t>(count + 1);
  }
  void Open() {
    machine.Run([this] { exit = OpenNotebook(); });
    ASSERT_TRUE(machine.WaitIdle());
  }
  void Close(harness::Key key = keys::Esc) {
    machine.Press(key);
    ASSERT_TRUE(machine.WaitEnded());
  }
  void Type(std::string_view text) { machine.Type(text); }
  void Press(harness::Key key, int times = 1) { machine.Press(key, times); }
  void Idle() { ASSERT_TRUE(machine.WaitIdle()); }
  // A row of the notebook window (screen columns 25..77, rows 3..8).
  static std::string Row(int row) { return harness::ScreenBytes(25, 2 + row, 53); }
  // The call, locator, distance and remarks columns of a row.
  static std::string Call(int row) { return Row(row).substr(1, 14); }
  static std::string Qrb(int row) { return Row(row).substr(23, 5); }

  NotebookExit exit = NotebookExit::Closed;
};

TEST(NotebookRecordLayout, MatchesTheHandWrittenBytes) {
  std::string fixture = FromHex(Note1Hex);
  ASSERT_EQ(fixture.size(), 44u);
  EXPECT_EQ(Bytes(Note("DL1ABC", "JO62QM", 785, "144.300")), fixture);
}

TEST_F(NotebookTest, AFileLoadsNoteForNoteAndSavesBackTheSameBytes) {
  std::string file = FromHex(Note1Hex) + Bytes(Note("SM5XYZ", "JO89AA", -1, "SKED 2300"));
  machine.WriteFile("TEST.NOT", file);
  LoadNotebook();
  ASSERT_EQ(NotebookNext, 3);
  EXPECT_EQ(Notebook[1].NbCall, "DL1ABC");
  EXPECT_EQ(Notebook[1].NbQrb, 785);
  EXPECT_EQ(Notebook[2].NbRemarks, "SKED 2300");
  EXPECT_EQ(Notebook[2].NbQrb, -1);
  harness::MustWrite(SaveNotebook);
  EXPECT_EQ(machine.ReadFile("TEST.NOT"), file);
}

TEST_F(NotebookTest, ACutFileLoadsItsWholeNotesAndLongLengthBytesAreCut) {
  std::string damaged = FromHex(Note1Hex);
  damaged[0] = static_cast<char>(200);  // NbCall length above 14
  damaged[15] = static_cast<char>(7);   // NbLoc length above 6
  damaged[24] = static_cast<char>(255);
  machine.WriteFile("TEST.NOT", damaged + FromHex(Note1Hex) + "cut short");
  LoadNotebook();
  ASSERT_EQ(NotebookNext, 3);
  EXPECT_EQ(Notebook[1].NbCall.length, 14);
  EXPECT_EQ(Notebook[1].NbLoc.length, 6);
  EXPECT_EQ(Notebook[1].NbRemarks.length, 19);
  EXPECT_TRUE(platform::HasNotices());
  harness::MustWrite(SaveNotebook);
  std::string saved = machine.ReadFile("TEST.NOT");
  ASSERT_EQ(saved.size(), 88u) << "whole records only";
  EXPECT_EQ(static_cast<uint8_t>(saved[0]), 14);
  EXPECT_EQ(saved.substr(44), FromHex(Note1Hex));
}

TEST_F(NotebookTest, JunkLoadsAsWholeRecordsAndNoFileIsAnEmptyNotebook) {
  HaveNotes(3);
  LoadNotebook();  // no TEST.NOT: empty
  EXPECT_EQ(NotebookNext, 1);
  EXPECT_TRUE(Notebook[1].NbCall.Empty());
  std::string junk(44 * 5 + 3, '\0');
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 151 + 7) % 256);
  machine.WriteFile("test.not", junk);  // found whatever its case
  LoadNotebook();
  EXPECT_EQ(NotebookNext, 6);
  for (int i = 1; i <= 5; ++i) EXPECT_LE(Notebook[i].NbCall.length, 14);
}

TEST_F(NotebookTest, NotesBeyondTheLimitStayInTheFileAndNoNewNoteIsTaken) {
  std::string file;
  for (int i = 1; i <= 1001; ++i) file += Bytes(Note("N" + std::to_string(i), "JO62QM", 785, ""));
  machine.WriteFile("TEST.NOT", file);
  LoadNotebook();
  EXPECT_EQ(NotebookNext, 1000);
  EXPECT_TRUE(platform::HasNotices());

  Open();  // on note 999: there is no free record to type into
  EXPECT_EQ(Call(5), "N999          ");
  EXPECT_EQ(Row(6), std::string(53, ' '));
  Press(keys::Down);
  Press(keys::Tab);
  Press(keys::Tab);
  Type("X");
  Press(keys::Enter);  // completes note 999 and stays on it
  Idle();
  EXPECT_EQ(Call(5), "N999          ");
  Close();
  EXPECT_EQ(NotebookNext, 1000);
  std::string saved = machine.ReadFile("TEST.NOT");
  ASSERT_EQ(saved.size(), file.size()) << "never fewer notes than the file had";
  EXPECT_EQ(saved.substr(44 * 999), file.substr(44 * 999));
  EXPECT_EQ(Notebook[999].NbRemarks, "X");
}

TEST_F(NotebookTest, AFirstNoteTakesCallLocatorWithItsDistanceAndARemark) {
  Open();
  EXPECT_EQ(Row(1), std::string(23, ' ') + "    0" + std::string(25, ' ')) << "one empty row";
  EXPECT_NE(harness::ScreenBytes(46, 18, 32).find(" NOTEBOOK HELP "), std::string::npos);
  EXPECT_EQ(harness::ScreenBytes(46, 19, 32), " \x18       -  ONE UP" + std::string(14, ' '));
  EXPECT_EQ(harness::ScreenBytes(46, 24, 32), " ESC     -  EXIT" + std::string(16, ' '));
  Type("dl1abc");
  Press(keys::Enter);
  Type("jo62qm");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Qrb(1), DistanceToJO62QM);
  Type("144.300 sked");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Row(1).substr(0, 51),
            std::string(" DL1ABC         JO62QM ") + DistanceToJO62QM + "   144.300 SKED" + std::string(8, ' '));
  Close();
  EXPECT_EQ(exit, NotebookExit::Closed);
  std::string saved = machine.ReadFile("TEST.NOT");
  ASSERT_EQ(saved.size(), 44u);
  EXPECT_EQ(saved.substr(0, 7), "\x06" "DL1ABC");
  EXPECT_EQ(screen::OpenWindowCount(), 0);
  EXPECT_EQ(platform::GetTextState().attribute & 0xF0, 0x20) << "background green again";
}

TEST_F(NotebookTest, TenNotesOpenOnTheLastFourWithTheFreeRecordBelow) {
  HaveNotes(10);
  Open();
  EXPECT_EQ(Call(1), "N7            ");
  EXPECT_EQ(Call(4), "N10           ");
  EXPECT_EQ(Call(5), std::string(14, ' '));
  EXPECT_EQ(Qrb(5), "    0");
  EXPECT_EQ(Row(6), std::string(53, ' '));
  EXPECT_SCREEN("notebook_ten_notes");

  Press(keys::Down);  // on the first free record: nothing
  Press(keys::Up, 4);
  Idle();
  EXPECT_EQ(Call(1), "N7            ");
  Press(keys::Up);  // on row 1: the page moves
  Idle();
  EXPECT_EQ(Call(1), "N6            ");
  EXPECT_EQ(Call(6), std::string(14, ' ')) << "the free record 11 on row 6";
  Close();
}

TEST_F(NotebookTest, UpOnNoteOneAndDownOnTheFreeRecordDoNothing) {
  HaveNotes(2);
  Open();
  Press(keys::Up, 5);
  Type("Z");
  Idle();
  EXPECT_EQ(Call(1), "Z1            ") << "still on note 1, its first character overwritten";
  Press(keys::Down, 5);
  Type("Q");
  Idle();
  EXPECT_EQ(Call(3), "Q             ");
  Close();
  EXPECT_EQ(Notebook[1].NbCall, "Z1");
  EXPECT_EQ(NotebookNext, 3) << "a free record typed into but not completed is not in use";
  EXPECT_EQ(machine.ReadFile("TEST.NOT").size(), 88u);
}

TEST_F(NotebookTest, TabInTheLocatorFieldKeepsTheDistanceAndCtrlNSavesFromTheCallField) {
  HaveNotes(1);
  Open();
  Press(keys::Up);
  Press(keys::Tab);
  Type("KP20LE");
  Press(keys::Tab);  // no distance computed
  Press(keys::Tab);  // back to the call field
  Press(keys::Ctrl('n'));
  Idle();
  EXPECT_EQ(Qrb(1), "  785");
  std::string saved = machine.ReadFile("TEST.NOT");
  ASSERT_EQ(saved.size(), 44u);
  EXPECT_EQ(saved.substr(15, 7), "\x06KP20LE");
  Close();
}

TEST_F(NotebookTest, AFullCallIsNotOverwrittenUntilACharacterIsDeleted) {
  Open();
  Type("ABCDEFGHIJKLMN");
  Press(keys::Home);  // no such key here: ignored
  Press(keys::Left, 20);
  Type("X");
  Idle();
  EXPECT_EQ(Call(1), "ABCDEFGHIJKLMN");
  Press(keys::Del);
  Type("X");
  Press(keys::Backspace);
  Idle();
  EXPECT_EQ(Call(1), "XCDEFGHIJKLM  ");
  Close();
}

TEST_F(NotebookTest, CtrlEnterCopiesIntoTheNewContactEvenFromALoggedLine) {
  LogCalls({"SM5ABC", "OH2BH"});
  core::CurrentIndex = 1;  // a logged contact on the entry line
  HaveNotes(3);
  Open();
  Press(keys::Up, 2);
  Press(keys::CtrlEnter);
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(exit, NotebookExit::CopiedToLog);
  EXPECT_EQ(core::Record(3).Call, "N2");
  EXPECT_EQ(core::Record(3).Loc, "JO62QM");
  EXPECT_EQ(core::Record(1).Call, "SM5ABC");
  EXPECT_EQ(machine.ReadFile("TEST.NOT").size(), 3 * 44u) << "leaving by the copy saves too";
}

}  // namespace
}  // namespace refdata::testing
