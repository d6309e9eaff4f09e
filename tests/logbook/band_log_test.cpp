#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/must_write.h"
#include "logbook/band_table.h"
#include "logbook/logbook_fixture.h"
#include "platform/halt.h"
#include "platform/notices.h"

namespace core::testing {
namespace {

class BandLogTest : public LogbookTest {
 protected:
  // A band log file of these contacts, as the program writes it.
  void WriteLogFile(const std::string& name, const std::vector<QsoRecord>& contacts) {
    std::string bytes;
    for (const auto& contact : contacts) bytes += Bytes(contact);
    machine.WriteFile(name, bytes);
  }
};

std::vector<QsoRecord> FourContacts() {
  return {Contact(1, "SM5ABC", "SSB", "JO89XI", 480), Contact(2, "DL1ABC", "CW ", "JO62QM", 612),
          Contact(3, "OZ1XYZ", "CW ", "JO65DQ", 390), Contact(4, "LA9ZZ", "SSB", "JO59JX", 1)};
}

TEST_F(BandLogTest, AnEmptyFileIsAnEmptyLogAndKeepsTheMode) {
  for (int mode : {ModeSsb, ModeCw}) {
    machine.WriteFile("TEST.144", "");
    OperatingMode = static_cast<uint8_t>(mode);
    ClearTotals();
    LoadBandLog();
    EXPECT_EQ(NextIndex, 1);
    EXPECT_EQ(OperatingMode, mode);
    EXPECT_EQ(QsoCountSsb + QsoCountCw, 0);
    EXPECT_EQ(TotalScore, 0);
    EXPECT_EQ(SquaresWorked, 0);
    EXPECT_EQ(Record(1).Rs, DefaultReport[mode]);
    EXPECT_EQ(Record(1).Call, "");
  }
}

struct LastModeCase {
  std::string lastMode;
  int mode;
  std::string report;
};

TEST_F(BandLogTest, TheLastContactDecidesTheModeAndTheNextReports) {
  const std::vector<LastModeCase> cases = {{"CW ", ModeCw, "599"}, {"SSB", ModeSsb, "59 "}, {"XYZ", ModeCw, "599"}};
  for (const auto& c : cases) {
    AllocateLog();
    ClearTotals();
    std::vector<QsoRecord> contacts = FourContacts();
    contacts[3].Mode = c.lastMode;
    contacts[2].Mode = c.mode == ModeCw ? "SSB" : "CW ";  // the one before says otherwise
    WriteLogFile("TEST.144", contacts);
    LoadBandLog();
    EXPECT_EQ(OperatingMode, c.mode) << c.lastMode;
    EXPECT_EQ(Record(5).Rs, c.report) << c.lastMode;
    EXPECT_EQ(Record(5).Rr, c.report) << c.lastMode;
    EXPECT_EQ(Record(5).Nr, "   5");
  }
}

TEST_F(BandLogTest, LoadingAddsEveryContactToTheTotals) {
  std::vector<QsoRecord> contacts = FourContacts();
  contacts.push_back(Contact(5, "G4ABC", "CW ", InvalidLocatorMark, 0));
  contacts.push_back(Contact(6, "PA0XX", "CW ", "JO62", -3));  // damaged: no square, negative points
  WriteLogFile("TEST.144", contacts);
  LoadBandLog();
  EXPECT_EQ(NextIndex, 7);
  EXPECT_EQ(CurrentIndex, 6);
  EXPECT_EQ(QsoCountSsb, 2);
  EXPECT_EQ(QsoCountCw, 4);
  EXPECT_EQ(TotalScore, 480 + 612 + 390 + 1 - 3);
  EXPECT_EQ(BestDistance, 612);
  EXPECT_EQ(SquaresWorked, 4);  // JO89, JO62, JO65, JO59
  EXPECT_EQ(WorkedSquares[1].Square, "JO62");
}

TEST_F(BandLogTest, LoadStoreAndSaveKeepTheFileByteForByte) {
  std::vector<QsoRecord> contacts = FourContacts();
  contacts[1].Call = "DL1ABCDEF";
  contacts[1].Call = "DL1ABC";  // bytes behind the length stay as they were
  WriteLogFile("TEST.144", contacts);
  std::string original = machine.ReadFile("TEST.144");
  LoadBandLog();
  harness::MustWrite(SaveBandLog);
  EXPECT_EQ(machine.ReadFile("TEST.144"), original);
  StoreContact(2);
  EXPECT_EQ(machine.ReadFile("TEST.144"), original);
  EXPECT_FALSE(machine.FileExists(".TEST.144.new"));
}

TEST_F(BandLogTest, StoringANewContactAppendsAndAnEditOverwritesInPlace) {
  WriteLogFile("TEST.144", FourContacts());
  LoadBandLog();
  Record(5) = Contact(5, "OH2AA", "CW ", "KP20LE", 785);
  StoreContact(5);  // on disk when it returns
  std::string file = machine.ReadFile("TEST.144");
  ASSERT_EQ(file.size(), 5u * 58);
  EXPECT_EQ(file.substr(4 * 58), Bytes(Record(5)));

  Record(2).Loc = InvalidLocatorMark;
  Record(2).Points = 0;
  StoreContact(2);
  file = machine.ReadFile("TEST.144");
  ASSERT_EQ(file.size(), 5u * 58);
  EXPECT_EQ(file.substr(58, 58), Bytes(Record(2)));
  EXPECT_EQ(file.substr(0, 58), Bytes(FourContacts()[0]));
}

TEST_F(BandLogTest, StoringCreatesAMissingFileAndFillsAHoleFromMemory) {
  LogContacts({Contact(1, "SM5ABC", "SSB", "JO89XI", 480), Contact(2, "DL1ABC", "CW ", "JO62QM", 612),
               Contact(3, "OZ1XYZ", "CW ", "JO65DQ", 390)});
  StoreContact(3);  // the file is not there: contacts 1 and 2 come first
  std::string file = machine.ReadFile("TEST.144");
  ASSERT_EQ(file.size(), 3u * 58);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(file.substr((i - 1) * 58, 58), Bytes(Record(i))) << i;

  // A file cut inside contact 2 gets contact 2 whole again.
  machine.WriteFile("TEST.144", file.substr(0, 58 + 20));
  StoreContact(3);
  EXPECT_EQ(machine.ReadFile("TEST.144"), file);
}

TEST_F(BandLogTest, ACutLastRecordIsLeftOutAndTheWholeOnesLoad) {
  std::string bytes;
  for (const auto& contact : FourContacts()) bytes += Bytes(contact);
  platform::ResetNotices();
  machine.WriteFile("TEST.144", bytes.substr(0, 3 * 58 + 31));
  LoadBandLog();
  EXPECT_EQ(NextIndex, 4);
  EXPECT_EQ(Record(3).Call, "OZ1XYZ");
  EXPECT_EQ(Record(4).Call, "");
  auto notices = platform::TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("TEST.144"), std::string::npos);
  // The next contact takes the cut record's place.
  Record(4) = Contact(4, "LA9ZZ", "SSB", "JO59JX", 1);
  StoreContact(4);
  EXPECT_EQ(machine.ReadFile("TEST.144"), bytes);
}

TEST_F(BandLogTest, LengthBytesAboveTheFieldReadAsTheMaximum) {
  std::vector<QsoRecord> contacts = FourContacts();
  contacts[0].Call.length = 255;
  contacts[0].Loc.length = 9;
  contacts[0].Mode.length = 200;
  contacts[0].Nr.length = 77;
  WriteLogFile("TEST.144", contacts);
  LoadBandLog();
  EXPECT_EQ(Record(1).Call.length, 14);
  EXPECT_EQ(Record(1).Call.View().substr(0, 6), "SM5ABC");
  EXPECT_EQ(Record(1).Loc, "JO89XI");
  EXPECT_EQ(Record(1).Mode, std::string("SSB"));
  EXPECT_EQ(OperatingMode, ModeSsb);  // contact 4
  EXPECT_EQ(SquaresWorked, 4);
  // The cut length is what reaches the file again.
  harness::MustWrite(SaveBandLog);
  EXPECT_EQ(static_cast<uint8_t>(machine.ReadFile("TEST.144")[17]), 14);
}

TEST_F(BandLogTest, TheLogHasRoomUpToTheLastContactNumber) {
  EXPECT_EQ(LogCapacity, MaxLogCapacity);
  for (int logged : {0, 1999, 2000, 2100, MaxLogCapacity - 1}) {
    NextIndex = static_cast<uint16_t>(logged + 1);
    EXPECT_TRUE(LogHasRoom()) << logged << " contacts logged";
  }
  EXPECT_EQ(LastSlot(), 2001) << "records are made as the log grows";
  MakeRoomFor(2001);
  EXPECT_EQ(LastSlot(), 4001);
  EXPECT_EQ(Record(4001).Nr, "4001");
  MakeRoomFor(MaxLogCapacity + 5);
  NextIndex = MaxLogCapacity + 1;  // contact 9999 is logged
  EXPECT_FALSE(LogHasRoom());
  EXPECT_EQ(Record(MaxLogCapacity + 1).Call, "");  // the entry line still has a blank record
  EXPECT_THROW(Record(MaxLogCapacity + 2), platform::ProgramHalt);
  EXPECT_THROW(Record(0), platform::ProgramHalt);
}

TEST_F(BandLogTest, ALogOfMoreThan2000ContactsLoadsWholeAndTakesTheNext) {
  std::vector<QsoRecord> contacts;
  for (int i = 1; i <= 2100; ++i) contacts.push_back(Contact(i, "SM5ABC", "CW ", "JO89XI", 10));
  WriteLogFile("TEST.144", contacts);
  std::string original = machine.ReadFile("TEST.144");
  LoadBandLog();
  EXPECT_EQ(NextIndex, 2101);
  EXPECT_TRUE(LogHasRoom());
  EXPECT_EQ(Record(2100).Nr, "2100");
  EXPECT_EQ(Record(2101).Nr, "2101") << "the blank record behind the log";
  EXPECT_EQ(QsoCountCw, 2100);
  harness::MustWrite(SaveBandLog);
  EXPECT_EQ(machine.ReadFile("TEST.144"), original);
}

TEST_F(BandLogTest, ContactsPastTheLastPossibleNumberStayInTheFile) {
  std::string bytes;
  for (int i = 1; i <= MaxLogCapacity + 3; ++i) bytes += Bytes(Contact(i, "SM5ABC", "CW ", "JO89XI", 1));
  machine.WriteFile("TEST.144", bytes);
  platform::ResetNotices();
  LoadBandLog();
  EXPECT_EQ(LogCapacity, MaxLogCapacity);
  EXPECT_EQ(NextIndex, MaxLogCapacity + 1);
  EXPECT_EQ(QsoCountCw, MaxLogCapacity);
  EXPECT_FALSE(platform::TakeNotices().empty());
  StoreContact(5);
  harness::MustWrite(SaveBandLog);
  EXPECT_EQ(machine.ReadFile("TEST.144"), bytes);
}

TEST_F(BandLogTest, EachBandHasItsOwnFile) {
  CurrentBand = 3;
  LogContacts({Contact(1, "SM5ABC", "SSB", "JO89XI", 480)});
  StoreContact(1);
  EXPECT_TRUE(machine.FileExists("TEST.432"));
  EXPECT_FALSE(machine.FileExists("TEST.144"));
  CurrentBand = 8;
  harness::MustWrite(SaveBandLog);
  EXPECT_EQ(machine.ReadFile("TEST.10G").size(), 58u);
}

TEST_F(BandLogTest, AMissingFileToLoadIsARunTimeError) {
  EXPECT_THROW(LoadBandLog(), platform::ProgramHalt);
  EXPECT_NE(platform::LastRunErrorReport().find("TEST.144"), std::string::npos);
}

}  // namespace
}  // namespace core::testing
