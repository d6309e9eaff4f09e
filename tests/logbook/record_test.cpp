#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "logbook/band_table.h"
#include "logbook/logbook_fixture.h"

namespace core::testing {
namespace {

// Contact 12, written out field by field from the record layout: SM5ABC
// worked in CW on 22 December 2026 at 12:34, 599 sent, 579 012 received,
// locator JO89XI, 785 points. Unused bytes behind a text are zero, as in a
// freshly initialised record.
constexpr const char* Contact12Hex =
    "04 20 20 31 32 "                                      // Nr      "  12"
    "06 32 32 31 32 32 36 "                                // Date    "221226"
    "04 31 32 33 34 "                                      // Utc     "1234"
    "06 53 4D 35 41 42 43 00 00 00 00 00 00 00 00 "        // Call    "SM5ABC"
    "03 35 39 39 "                                         // Rs      "599"
    "03 35 37 39 "                                         // Rr      "579"
    "03 30 31 32 00 "                                      // Nrr     "012"
    "03 43 57 20 "                                         // Mode    "CW "
    "06 4A 4F 38 39 58 49 "                                // Loc     "JO89XI"
    "11 03";                                               // Points  785, little-endian

std::string FromHex(const char* hex) {
  std::istringstream in(hex);
  std::string bytes;
  unsigned value = 0;
  while (in >> std::hex >> value) bytes += static_cast<char>(value);
  return bytes;
}

QsoRecord Contact12() {
  QsoRecord record = BlankRecord(12);
  record.Date = "221226";
  record.Utc = "1234";
  record.Call = "SM5ABC";
  record.Rs = "599";
  record.Rr = "579";
  record.Nrr = "012";
  record.Mode = "CW ";
  record.Loc = "JO89XI";
  record.Points = 785;
  return record;
}

TEST(QsoRecordLayout, MatchesTheHandWrittenBytes) {
  std::string fixture = FromHex(Contact12Hex);
  ASSERT_EQ(fixture.size(), 58u);
  EXPECT_EQ(Bytes(Contact12()), fixture);
}

TEST_F(LogbookTest, TheFixtureReadsBackFromAFileFieldByField) {
  machine.WriteFile("TEST.144", FromHex(Contact12Hex));
  LoadBandLog();
  ASSERT_EQ(NextIndex, 2);
  const QsoRecord& r = Record(1);
  EXPECT_EQ(r.Nr, "  12");
  EXPECT_EQ(r.Date, "221226");
  EXPECT_EQ(r.Utc, "1234");
  EXPECT_EQ(r.Call, "SM5ABC");
  EXPECT_EQ(r.Rs, "599");
  EXPECT_EQ(r.Rr, "579");
  EXPECT_EQ(r.Nrr, "012");
  EXPECT_EQ(r.Mode, "CW ");
  EXPECT_EQ(r.Loc, "JO89XI");
  EXPECT_EQ(r.Points, 785);
}

TEST(BlankRecord, IsZeroBytesBehindTheNumber) {
  std::string expected(58, '\0');
  expected.replace(0, 5, "\x04   7");
  EXPECT_EQ(Bytes(BlankRecord(7)), expected);
  EXPECT_EQ(BlankRecord(1000).Nr, "1000");
  EXPECT_EQ(BlankRecord(123).Nr, " 123");
}

TEST(QsoRecord, NegativePointsAreSignedLittleEndian) {
  QsoRecord record = BlankRecord(1);
  record.Points = -2;
  EXPECT_EQ(Bytes(record).substr(56), std::string("\xFE\xFF", 2));
  EXPECT_EQ(record.Points, -2);
}

struct SerialCase {
  int index;
  std::string text;
};

TEST(SerialSentText, LeadingZerosUpToThreeDigits) {
  const std::vector<SerialCase> cases = {
      {1, " 001"}, {5, " 005"}, {7, " 007"}, {12, " 012"}, {123, " 123"}, {1000, "1000"}, {9999, "9999"},
  };
  for (const auto& c : cases) EXPECT_EQ(SerialSentText(BlankRecord(c.index)), c.text) << c.index;
  QsoRecord damaged = BlankRecord(1);
  damaged.Nr = "7";  // shorter than four: nothing is read behind it
  EXPECT_EQ(SerialSentText(damaged), "7");
}

TEST(IsComplete, NeedsCallReportsSerialAndLocator) {
  QsoRecord full = Contact12();
  EXPECT_TRUE(IsComplete(full));
  QsoRecord noDateTimeModePoints = full;
  noDateTimeModePoints.Date = "";
  noDateTimeModePoints.Utc = "";
  noDateTimeModePoints.Mode = "";
  noDateTimeModePoints.Points = 0;
  EXPECT_TRUE(IsComplete(noDateTimeModePoints));
  for (int field = 0; field < 5; ++field) {
    QsoRecord r = full;
    switch (field) {
      case 0: r.Call = ""; break;
      case 1: r.Rs = ""; break;
      case 2: r.Rr = ""; break;
      case 3: r.Nrr = ""; break;
      default: r.Loc = ""; break;
    }
    EXPECT_FALSE(IsComplete(r)) << "field " << field;
  }
  QsoRecord invalid = full;
  invalid.Loc = InvalidLocatorMark;
  EXPECT_TRUE(IsComplete(invalid));
}

TEST(ClampLengths, CutsOnlyLengthBytesAboveTheField) {
  QsoRecord record = Contact12();
  record.Call.length = 200;
  record.Loc.length = 7;
  record.Nr.length = 4;
  ClampLengths(record);
  EXPECT_EQ(record.Call.length, 14);
  EXPECT_EQ(record.Loc.length, 6);
  EXPECT_EQ(record.Nr.length, 4);
  EXPECT_EQ(record.Loc, "JO89XI");
}

TEST(RecordMode, OnlySsbIsSsb) {
  QsoRecord record = Contact12();
  EXPECT_EQ(RecordMode(record), ModeCw);
  record.Mode = "SSB";
  EXPECT_EQ(RecordMode(record), ModeSsb);
  record.Mode = "ssb";
  EXPECT_EQ(RecordMode(record), ModeCw);
  record.Mode = "";
  EXPECT_EQ(RecordMode(record), ModeCw);
}

}  // namespace
}  // namespace core::testing
