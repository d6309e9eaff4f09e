#include "shared_station/station_journal.h"

#include <gtest/gtest.h>

#include <string>

#include "logbook/logbook_fixture.h"

namespace shared_station::testing {
namespace {

using core::testing::Contact;

StationMessage ContactOf(std::string_view position, int number, std::string_view call) {
  return RecordMessage(position, 2, number, Contact(number, call, "SSB", "JO89XI", 100));
}

TEST(StationJournal, EntriesComeBackTheLastOfEachKeyCounting) {
  StationMessage first = ContactOf("432", 1, "SM5ABC");
  StationMessage edited = ContactOf("432", 1, "SM5ABD");
  StationMessage second = ContactOf("432", 2, "DL1ABC");
  std::string bytes = JournalEntry(first) + JournalEntry(second) + JournalEntry(edited);
  ASSERT_EQ(bytes.size(), 3 * JournalEntrySize);

  JournalContents contents = ReadJournal("TEST", bytes);
  EXPECT_EQ(contents.entries, 3u);
  EXPECT_EQ(contents.damaged, 0u);
  ASSERT_EQ(contents.messages.size(), 2u);
  EXPECT_EQ(contents.messages[0], edited);
  EXPECT_EQ(contents.messages[1], second);
  // Recreated from what counts, the file reads the same.
  EXPECT_EQ(ReadJournal("TEST", JournalBytes(contents.messages)).messages, contents.messages);
}

TEST(StationJournal, DamageCostsOnlyTheDamagedEntries) {
  StationMessage a = ContactOf("432", 1, "SM5ABC");
  StationMessage b = ContactOf("432", 2, "DL1ABC");
  StationMessage c = ContactOf("RX2", 1, "OK1KIR");
  std::string flipped = JournalEntry(b);
  flipped[20] ^= 0x40;  // inside the call: the check sum no longer fits
  std::string bytes = JournalEntry(a) + flipped + JournalEntry(c) + JournalEntry(a).substr(0, 30);

  JournalContents contents = ReadJournal("TEST", bytes);
  EXPECT_EQ(contents.damaged, 1u);
  EXPECT_TRUE(contents.cut);
  ASSERT_EQ(contents.messages.size(), 2u);
  EXPECT_EQ(contents.messages[0], a);
  EXPECT_EQ(contents.messages[1], c);
}

// An entry is checked as a message from the broker is: a sound check sum on
// a record that no position could have sent does not let it in.
TEST(StationJournal, EntriesThatNoMessageCouldBeAreLeftOut) {
  StationMessage wrongNumber = ContactOf("432", 1, "SM5ABC");
  wrongNumber.number = 2;  // the record says contact 1
  StationMessage badName = ContactOf("432", 1, "SM5ABC");
  badName.position = "4/2";
  StationMessage fine = ContactOf("432", 1, "SM5ABC");
  JournalContents contents =
      ReadJournal("TEST", JournalEntry(wrongNumber) + JournalEntry(badName) + JournalEntry(fine));
  EXPECT_EQ(contents.damaged, 2u);
  ASSERT_EQ(contents.messages.size(), 1u);
  EXPECT_EQ(contents.messages[0], fine);
}

TEST(StationJournal, OnlyWhatIsKeptIsWritten) {
  EXPECT_TRUE(JournalEntry(PositionStateMessage("144", {2, 1, true, 1})).empty());
  EXPECT_TRUE(JournalEntry(SyncMessage("144", 1)).empty());
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
}

}  // namespace
}  // namespace shared_station::testing
