// Alt-C, Alt-S, Alt-D and Alt-N through the whole logger, the way an
// operator uses them: keys in, the screen and the files out.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/logger_fixture.h"
#include "entry/log_search.h"
#include "logbook/band_log.h"
#include "platform/video_memory.h"

namespace refdata::testing {
namespace {

namespace keys = harness::keys;

std::string ReadShared(const std::string& name) {
  std::ifstream in(std::string(ZENTCLOG_SHARE_DIR) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string DbEntry(std::string_view call, std::string_view loc, int bands) {
  std::string padded(call);
  padded.resize(8, ' ');
  return padded + std::string(loc) + static_cast<char>(bands) + "\r\n";
}

struct Contact {
  const char* call;
  const char* locator;
};
// A dozen European contacts, as a new user would log them.
const std::vector<Contact> Dozen = {
    {"OH2BH", "KP20KF"}, {"SM6ABC", "JO57XX"}, {"LA1K", "JO59JX"},   {"OZ1ABC", "JO65DQ"},
    {"DL1ABC", "JO62QM"}, {"OH1XYZ", "KP01VA"}, {"SP2XYZ", "JO94XA"}, {"ES1AB", "KO29HK"},
    {"DK5XY", "JO31AB"},  {"UA2FM", "KO04FR"},  {"OH0XX", "JP90XE"},  {"G4ABC", "IO91WM"},
};

class RefdataKeysTest : public e2e::LoggerTest {
 protected:
  void StartWithDozen(bool withCountryTable = true) {
    WriteContest();
    if (withCountryTable) machine.WriteFile("EU_CTY.DAT", ReadShared("EU_CTY.DAT"));
    machine.WriteFile("CALL_LOC.DAT", DbEntry("SM5ABC", "JO89XI", 3) + DbEntry("SM5XYZ", "JO89AA", 2) +
                                          DbEntry("DL/SM5X", "JO50AA", 2) + DbEntry("SJ0JO", "JO12AB", 1) +
                                          DbEntry("PA3ABC", "JO81AA", 0x82));
    Start();
    for (std::size_t i = 0; i < Dozen.size(); ++i) LogContact(Dozen[i].call, std::to_string(i + 1), Dozen[i].locator);
  }

  // The text of the log window row the cursor is on, and that row (1..8).
  int CursorLogRow() { return platform::Video().CursorRow() - 8; }
  std::string CursorLine() { return LogRow(CursorLogRow()); }
  std::string CallOnCursorLine() { return CursorLine().substr(7, 14); }
  bool CursorOnCallColumn() { return platform::Video().CursorColumn() == 8; }

  void SearchLogFor(std::string_view text) {
    Press(keys::Alt('s'));
    Type(text);
    Press(keys::Enter);
    Idle();
  }
  void NextMatch() {
    Press(keys::Space);
    Idle();
  }

  // The call of contact i as the band log file holds it.
  std::string StoredCall(int i) {
    std::string file = machine.ReadFile("TEST.144");
    auto at = static_cast<std::size_t>(i - 1) * 58 + 17;
    return file.size() >= at + 15 ? file.substr(at + 1, static_cast<unsigned char>(file[at])) : std::string();
  }
};

TEST_F(RefdataKeysTest, AltCShowsTheCountriesOfTheBandWithTheirContacts) {
  StartWithDozen();
  Press(keys::Alt('c'));
  Idle();
  EXPECT_EQ(Cells(1, 19, 61), "(OH   2)  (SM   1)  (LA   1)  (OZ   1)  (DL   2)  (SP   1)   ");
  EXPECT_EQ(Cells(1, 20, 61), "(ES   1)  (UA2  1)  (OH0  1)  (G    1)  " + std::string(21, ' '));
  EXPECT_SCREEN("countries_dozen_contacts");
  Type("PA3ABC");  // the call field is still the one typed in
  Idle();
  EXPECT_EQ(CallOnCursorLine(), "PA3ABC        ");
}

TEST_F(RefdataKeysTest, AltCWithoutTheCountryFileShowsNothing) {
  StartWithDozen(false);
  std::string before = harness::ScreenDump();
  Press(keys::Alt('c'));
  Idle();
  EXPECT_EQ(harness::ScreenDump(), before);
}

TEST_F(RefdataKeysTest, AltSWithANumberWalksBackThroughEveryMatchAndTheLastOneShownStaysEditable) {
  StartWithDozen();
  SearchLogFor("5");
  EXPECT_EQ(CallOnCursorLine(), "DK5XY         ") << "9: a 5 in the call";
  EXPECT_TRUE(CursorOnCallColumn());
  NextMatch();
  EXPECT_EQ(CallOnCursorLine(), "DL1ABC        ") << "5: its number";
  NextMatch();
  EXPECT_EQ(CallOnCursorLine(), "OZ1ABC        ") << "4: a 5 in the locator";
  Press(keys::Esc);
  Idle();
  EXPECT_EQ(CallOnCursorLine(), "OZ1ABC        ");
  // The found contact is on the entry line: edit its call and complete it again.
  Press(keys::Backspace);
  Type("Z");
  Press(keys::Enter, 5);
  Idle();
  EXPECT_EQ(StoredCall(4), "OZ1ABZ");
  EXPECT_EQ(StoredCall(5), "DL1ABC");
}

TEST_F(RefdataKeysTest, AltSWithACallFragmentEndsOnContactOneWhichIsNeverTested) {
  StartWithDozen();
  SearchLogFor("OH");
  EXPECT_EQ(CallOnCursorLine(), "OH0XX         ");
  NextMatch();
  EXPECT_EQ(CallOnCursorLine(), "OH1XYZ        ");
  NextMatch();  // the walk reaches contact 1 and the search ends there
  EXPECT_EQ(CallOnCursorLine(), "OH2BH         ");
  EXPECT_EQ(CursorLogRow(), 1);
  Type("X");  // typing goes to contact 1's call now
  Idle();
  EXPECT_EQ(CallOnCursorLine(), "OH2BHX        ");
}

TEST_F(RefdataKeysTest, AltSWithALocatorFragmentAndWithTextFoundNowhere) {
  StartWithDozen();
  SearchLogFor("jo6");
  EXPECT_EQ(CallOnCursorLine(), "DL1ABC        ");
  NextMatch();
  EXPECT_EQ(CallOnCursorLine(), "OZ1ABC        ");
  Press(keys::Esc);
  Press(keys::CtrlEnd);
  Idle();

  SearchLogFor("QQQQQQQQQQQQQQQ");  // 15 typed, 14 taken, 12 compared, none found
  EXPECT_EQ(CallOnCursorLine(), "OH2BH         ");
  EXPECT_EQ(CursorLogRow(), 1);
  Press(keys::CtrlEnd);
  Idle();

  Press(keys::Alt('s'));
  Press(keys::Esc);  // leaving the text field changes nothing
  Idle();
  EXPECT_EQ(CallOnCursorLine(), std::string(14, ' '));
}

TEST_F(RefdataKeysTest, AltDListsTheDatabaseEntriesThatBeginWithTheText) {
  StartWithDozen();
  Press(keys::Alt('d'));
  Type("sm5");
  Press(keys::Enter);
  Idle();
  EXPECT_NE(Cells(45, 2, 34).find(" 2 RECORDS FOUND "), std::string::npos);
  EXPECT_EQ(Cells(46, 3, 30), "   1 SM5ABC  JO89XI \x1A 11000000");
  EXPECT_EQ(Cells(46, 4, 30), "   2 SM5XYZ  JO89AA \x1A 01000000");
  EXPECT_EQ(Cells(46, 5, 30), std::string(30, ' ')) << "DL/SM5X does not begin with SM5";
  EXPECT_SCREEN("search_database_sm5");
  Press(keys::Esc);
  Idle();

  Press(keys::Alt('d'));
  Type("JO8");
  Press(keys::Enter);
  Idle();
  EXPECT_NE(Cells(45, 2, 34).find(" 3 RECORDS FOUND "), std::string::npos);
  EXPECT_EQ(Cells(46, 5, 30), "   3 PA3ABC  JO81AA \x1A 01000001");
  Press(keys::Esc);
  Idle();
}

TEST_F(RefdataKeysTest, AltNTakesThreeNotesSavesThemAndCtrlEnterCopiesOneIntoTheEntryLine) {
  StartWithDozen();
  const std::vector<Contact> notes = {{"PA3XYZ", "JO22DC"}, {"HB9ABC", "JN47PL"}, {"OK1KKK", "JO70FD"}};
  Press(keys::Alt('n'));
  for (const Contact& note : notes) {
    Type(note.call);
    Press(keys::Enter);
    Type(note.locator);
    Press(keys::Enter);
    Type("144.300 CW");
    Press(keys::Enter);
  }
  Idle();
  // JN47PL (47.4792 N 9.2917 E) from JO89XI (59.3542 N 17.9583 E), by hand:
  // haversine, 6377.02 km per radian, 1438.51 km.
  EXPECT_EQ(Cells(26, 4, 30), "HB9ABC         JN47PL  1438   ");
  Press(keys::Esc);
  Idle();
  std::string saved = machine.ReadFile("TEST.NOT");
  ASSERT_EQ(saved.size(), 3 * 44u);
  EXPECT_EQ(saved.substr(44, 7), "\x06HB9ABC");
  EXPECT_EQ(saved.substr(44 + 15, 7), "\x06JN47PL");

  // Copy note 2 into the new contact, then log it.
  Press(keys::Alt('n'));
  Press(keys::Up, 2);
  Press(keys::CtrlEnter);
  Idle();
  EXPECT_EQ(CallOnCursorLine(), "HB9ABC        ");
  EXPECT_EQ(CursorLine().substr(40, 6), "JN47PL");
  Press(keys::Enter, 3);
  Type("13");
  Press(keys::Enter, 2);
  Idle();
  EXPECT_EQ(StoredCall(13), "HB9ABC");
  EXPECT_EQ(machine.ReadFile("TEST.144").substr(12 * 58 + 49, 7), "\x06JN47PL");
}

TEST_F(RefdataKeysTest, ANoteCopiedFromTheLocatorFieldShowsOnTheWholeLine) {
  WriteContest();
  Start();
  Type("SM5ZZZ");
  Press(keys::Enter, 4);  // to the locator field
  Press(keys::Alt('n'));
  Type("LY2AB");
  Press(keys::Tab);
  Type("KO24PR");
  Press(keys::CtrlEnter);
  Idle();
  EXPECT_EQ(CallOnCursorLine(), "LY2AB         ");
  EXPECT_EQ(CursorLine().substr(40, 6), "KO24PR");
  EXPECT_EQ(machine.ReadFile("TEST.NOT"), "") << "the free record typed into is not a note yet";
}

TEST_F(RefdataKeysTest, TheNotebookOfTheContestIsLoadedAtStartUp) {
  WriteContest();
  std::string note(44, '\0');
  note.replace(0, 7, "\x06" "F6ABC1");
  note.replace(15, 7, "\x06" "JN18DQ");
  machine.WriteFile("TEST.NOT", note + note.substr(0, 20));  // a cut last record
  Start();
  Press(keys::Alt('n'));
  Idle();
  EXPECT_EQ(Cells(26, 3, 21), "F6ABC1         JN18DQ");
  Press(keys::Esc);
  Idle();
  EXPECT_EQ(machine.ReadFile("TEST.NOT"), note) << "whole records only";
}

// Contact matching as the search uses it.
TEST(ContactMatches, NumberCallAndLocatorWithTwelveCharactersCompared) {
  core::AllocateLog();
  core::QsoRecord& contact = core::Record(12);
  contact.Call = "OH2ABCDEFGHIJK";
  contact.Loc = "KP20LE";
  EXPECT_TRUE(core::ContactMatches(12, "12"));
  EXPECT_FALSE(core::ContactMatches(12, "1"));
  EXPECT_TRUE(core::ContactMatches(12, "ABC"));
  EXPECT_TRUE(core::ContactMatches(12, "P20"));
  EXPECT_TRUE(core::ContactMatches(12, "OH2ABCDEFGHIZZ")) << "only OH2ABCDEFGHI counts";
  EXPECT_FALSE(core::ContactMatches(12, "OH2ABCDEFGZZZ"));
  EXPECT_FALSE(core::ContactMatches(12, ""));
  EXPECT_FALSE(core::ContactMatches(12, "XYZ"));
}

}  // namespace
}  // namespace refdata::testing
