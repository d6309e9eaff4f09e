// Contacts typed into the entry line: what the screen shows and what
// reaches the band log file.
#include <string>

#include "e2e/logger_fixture.h"
#include "platform/format.h"

namespace e2e {
namespace {

// The 58 bytes of a contact as the band log file holds them.
std::string StoredRecord(const std::string& file, int index) { return file.substr((index - 1) * 58, 58); }

std::string Field(const std::string& record, int offset) {
  return record.substr(offset + 1, static_cast<unsigned char>(record[offset]));
}

int Points(const std::string& record) {
  return static_cast<int16_t>(static_cast<unsigned char>(record[56]) | static_cast<unsigned char>(record[57]) << 8);
}

class LoggingTest : public LoggerTest {
 protected:
  void SetUp() override {
    WriteContest();
    Start();
  }
};

TEST_F(LoggingTest, ThreeContactsAreScoredStoredAtOnceAndCounted) {
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u) << "on disk as soon as the entry line moved on";
  LogContact("oh2xyz", "12", "kp20le");
  LogContact("la9zz", "3", "jp50aa");
  EXPECT_SCREEN("main_three_contacts");

  std::string file = machine.ReadFile("TEST.144");
  ASSERT_EQ(file.size(), 3u * 58);
  struct Expected {
    const char* nr;
    const char* call;
    const char* nrr;
    const char* loc;
  } expected[] = {{"   1", "DL1ABC", "005", "JO62QM"}, {"   2", "OH2XYZ", "012", "KP20LE"}, {"   3", "LA9ZZ", "003", "JP50AA"}};
  int total = 0;
  for (int i = 1; i <= 3; ++i) {
    std::string record = StoredRecord(file, i);
    EXPECT_EQ(Field(record, 0), expected[i - 1].nr);
    EXPECT_EQ(Field(record, 5), "221226");
    EXPECT_EQ(Field(record, 12), "1200");
    EXPECT_EQ(Field(record, 17), expected[i - 1].call);
    EXPECT_EQ(Field(record, 32), "59 ");
    EXPECT_EQ(Field(record, 36), "59 ");
    EXPECT_EQ(Field(record, 40), expected[i - 1].nrr) << "a short serial gets leading zeros";
    EXPECT_EQ(Field(record, 45), "SSB");
    EXPECT_EQ(Field(record, 49), expected[i - 1].loc);
    EXPECT_GT(Points(record), 0);
    total += Points(record);
  }
  EXPECT_EQ(Points(StoredRecord(file, 1)), 811);
  EXPECT_NE(Row(11).find(std::to_string(total)), std::string::npos) << "the score shows the sum";
  EXPECT_NE(Row(15).find("LOC WKD        3"), std::string::npos);
}

TEST_F(LoggingTest, ADuplicateIsShownInRedScoresNothingAndIsStillLogged) {
  LogContact("dl1abc", "5", "jo62qm");
  Type("dl1abc/p");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Cells(9, 11, 14), "DL1ABC/P\xDB\xDB\xDB\xDB\xDB ") << "the call red with blocks up to column 20";
  EXPECT_EQ(harness::AttributeAt(9, 11), 0x2C);
  EXPECT_NE(Row(19).find("1 22-12-26  1200 DL1ABC 59  005 JO62QM SSB 811"), std::string::npos);
  EXPECT_EQ(harness::AttributeAt(5, 19), 0x1C) << "the duplicate in light red on blue";
  Press(keys::Enter, 2);
  Type("6");
  Press(keys::Enter);
  Type("jo62qm");
  Press(keys::Enter);
  Idle();
  std::string file = machine.ReadFile("TEST.144");
  ASSERT_EQ(file.size(), 2u * 58);
  EXPECT_EQ(Points(StoredRecord(file, 2)), 0);
}

TEST_F(LoggingTest, AltPListsPartialMatchesAndStaysInTheCallField) {
  LogContact("dl1abc", "5", "jo62qm");
  LogContact("dl1xyz", "6", "jo62qn");
  Type("dl1");
  Press(keys::Alt('p'));
  Idle();
  EXPECT_NE(Row(19).find("DL1ABC"), std::string::npos);
  EXPECT_NE(Row(20).find("DL1XYZ"), std::string::npos);
  EXPECT_EQ(harness::AttributeAt(5, 19), 0x1F) << "partial matches in white";
  Type("a");  // still the call field: the letter goes on the call
  Idle();
  EXPECT_EQ(Cells(9, 12, 4), "DL1A");
}

TEST_F(LoggingTest, BandKeysSwitchLogsAndEachBandKeepsItsOwn) {
  LogContact("dl1abc", "5", "jo62qm");
  Press(keys::AltDigit(3));
  Idle();
  EXPECT_TRUE(machine.FileExists("TEST.432"));
  EXPECT_EQ(machine.ReadFile("TEST.432").size(), 0u);
  EXPECT_EQ(LogRow(1).substr(7, 14), std::string(14, ' ')) << "an empty log on 432";
  // Not a duplicate on another band; the database (AU) fills the locator, so
  // Enter in the serial field completes the contact.
  Type("dl1abc");
  Press(keys::Enter, 3);
  Type("7");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Points(StoredRecord(machine.ReadFile("TEST.432"), 1)), 811);
  Press(keys::AltDigit(2));
  Idle();
  EXPECT_EQ(LogRow(1).substr(7, 6), "DL1ABC");
  EXPECT_EQ(LogRow(2).substr(7, 6), "      ");
}

TEST_F(LoggingTest, AnEarlierContactIsEditedInPlaceAndCompletedAgain) {
  LogContact("dl1abc", "5", "jo62qm");
  LogContact("oh2xyz", "12", "kp20le");
  Press(keys::Up, 2);
  Press(keys::Backspace);
  Type("d");  // DL1ABC becomes DL1ABD
  Press(keys::Enter, 5);  // through every field; Enter in the locator completes it
  Idle();
  std::string file = machine.ReadFile("TEST.144");
  ASSERT_EQ(file.size(), 2u * 58) << "rewritten in place";
  EXPECT_EQ(Field(StoredRecord(file, 1), 17), "DL1ABD");
  EXPECT_EQ(Field(StoredRecord(file, 1), 12), "1200") << "a logged contact keeps its time";
  EXPECT_EQ(Field(StoredRecord(file, 2), 17), "OH2XYZ");
}

TEST_F(LoggingTest, ALoggedContactLeftAsItWasKeepsItsPointsAndOneLeftChangedIsScoredAgain) {
  LogContact("ok1aa", "1", "jn79aa");
  LogContact("ok2bb", "2", "jn79aa");
  const int distance = Points(StoredRecord(machine.ReadFile("TEST.144"), 2));
  ASSERT_GT(distance, 0);
  const std::string score = platform::FormatInt(2 * distance, 7);
  ASSERT_EQ(Cells(72, 11, 7), score);

  // The call typed over as contact 1's (a duplicate while it is there) and back.
  Press(keys::Up);
  Press(keys::Backspace, 5);
  Type("OK1AA");
  Press(keys::Alt('p'));
  Press(keys::Backspace, 5);
  Type("OK2BB");
  Press(keys::CtrlEnd);
  Idle();
  EXPECT_EQ(LogRow(2).substr(52, 5), platform::FormatInt(distance, 5)) << "its line shows its points again";
  Quit();
  EXPECT_EQ(Points(StoredRecord(machine.ReadFile("TEST.144"), 2)), distance);
  Start();
  EXPECT_EQ(Cells(72, 11, 7), score) << "the score after the restart";

  // Left holding contact 1's call, it is a duplicate: 0 points, and the totals at once.
  Press(keys::Up);
  Press(keys::Backspace, 5);
  Type("OK1AA");
  Press(keys::Alt('p'));
  Press(keys::CtrlEnd);
  Idle();
  EXPECT_EQ(LogRow(2).substr(52, 5), platform::FormatInt(0, 5));
  EXPECT_EQ(Cells(72, 11, 7), platform::FormatInt(distance, 7));
  Quit();
  EXPECT_EQ(Points(StoredRecord(machine.ReadFile("TEST.144"), 2)), 0);
}

TEST_F(LoggingTest, AltWMarksALoggedContactInvalidAndStoresItAtOnce) {
  LogContact("dl1abc", "5", "jo62qm");
  LogContact("oh2xyz", "12", "kp20le");
  int second = Points(StoredRecord(machine.ReadFile("TEST.144"), 2));
  Press(keys::Up, 2);
  Press(keys::Alt('w'));
  Idle();
  EXPECT_EQ(LogRow(1).substr(40, 6), std::string(6, '\xFE'));
  std::string record = StoredRecord(machine.ReadFile("TEST.144"), 1);
  EXPECT_EQ(Field(record, 49), std::string(6, '\xFE'));
  EXPECT_EQ(Points(record), 0);
  EXPECT_EQ(Field(record, 17), "DL1ABC") << "it keeps its call and number";
  // The totals follow the mark at once, not only at the next completion.
  EXPECT_EQ(Cells(72, 11, 7), platform::FormatInt(second, 7)) << Row(11);
  EXPECT_NE(Row(15).find("LOC WKD        1"), std::string::npos) << Row(15);
}

TEST_F(LoggingTest, QuitSavesEverythingAndTheNextStartShowsItAgain) {
  LogContact("dl1abc", "5", "jo62qm");
  LogContact("oh2xyz", "12", "kp20le");
  machine.Ticks(11 * 20);  // active time counts on the slow tick
  Press(keys::Alt('x'));
  Idle();
  EXPECT_SCREEN("quit_box");
  Type("y");
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 0);
  std::string log = machine.ReadFile("TEST.144");
  std::string header = machine.ReadFile("TEST.PAR");
  EXPECT_EQ(header, "SM5ABC\r\nJO89XI\r\nSM5ABC\r\nHOME 1\r\nHILL 2\r\nSINGLE-OP\r\n1020\r\n20\r\nAU\r\n2\r\nTEST CONTEST\r\n");

  Start();
  EXPECT_EQ(LogRow(1).substr(7, 6), "DL1ABC");
  EXPECT_EQ(LogRow(2).substr(7, 6), "OH2XYZ");
  EXPECT_EQ(Cells(27, 12, 4), " 003") << "the entry line is the next contact";
  Quit();
  EXPECT_EQ(machine.ReadFile("TEST.144"), log) << "byte for byte";
}

TEST_F(LoggingTest, AQuitAnsweredWithAnythingButYesChangesNothing) {
  LogContact("dl1abc", "5", "jo62qm");
  Press(keys::Alt('x'));
  Type("n");
  Idle();
  EXPECT_FALSE(machine.Ended());
  EXPECT_EQ(Row(23).find("QUIT"), std::string::npos) << "the box is gone";
  Type("quit");  // the command asks the same question
  Press(keys::Enter);
  Press(keys::Esc);
  Idle();
  EXPECT_FALSE(machine.Ended());
  Quit();
}

}  // namespace
}  // namespace e2e
