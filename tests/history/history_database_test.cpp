// How an import merges into a CALL_LOC.DAT that is already there.
#include <string>
#include <vector>

#include "history/history_database.h"
#include "history_fixture.h"
#include "refdata/call_loc_database.h"

namespace history::testing {
namespace {

TEST_F(ImportTest, MergesAsAutoUpdateWouldAndLeavesEveryOtherLineAsItWas) {
  machine.WriteFile("CALL_LOC.DAT",
                    "; my stations\r\n"
                    "ok1abc  jo70aa\x02 worked from the hill\r\n"
                    "oh2aa   kp20le\x01\n"  // untouched: its bytes stay, its line end too
                    "sm5abc  jo89xi\x02\r\n"
                    "SM5ABC  JO89XI\x01\r\n"  // a twin: the first one takes the band
                    "; the end\r\n");
  machine.WriteFile("SPRING.EDI", Edi("432 MHz", {"250101;1000;OK1ABC;JO70AA", "250101;1001;g4new;io91wm",
                                                  "250101;1002;SM5ABC;JO89XI", "250101;1003;SM5ABC;JO89XI"}));
  EXPECT_EQ(Import({"SPRING.EDI"}), 0);
  EXPECT_EQ(Database(),
            "; my stations\r\n"
            "OK1ABC  JO70AA\x06 worked from the hill\r\n"
            "oh2aa   kp20le\x01\n"
            "SM5ABC  JO89XI\x06\r\n"
            "SM5ABC  JO89XI\x01\r\n"
            "G4NEW   IO91WM\x04\r\n"
            "; the end\r\n");
  EXPECT_NE(LineOf("SPRING.EDI").find("4 contacts, 1 new entry, 2 bands added to known entries"), std::string::npos);

  // Again: every contact is known, nothing is written.
  EXPECT_EQ(Import({"SPRING.EDI"}), 0);
  EXPECT_EQ(report.lines.back(), "CALL_LOC.DAT is unchanged: 5 entries; the logger loads up to 9000.");
}

TEST_F(ImportTest, OfTheLocatorsOfACallTheNewestContactsGoesLast) {
  machine.WriteFile("CALL_LOC.DAT", "OK1ABC  JO70AB\x02\r\nOK1ABC  JO60AA\x02\r\n");
  // JO70AB worked in September, JO70AA (new) in January: JO70AB is the
  // newer and takes the last of their places; JO60AA, untouched, stays.
  machine.WriteFile("A.EDI", Edi("144 MHz", {"250901;1000;OK1ABC;JO70AB"}));
  machine.WriteFile("B.EDI", Edi("144 MHz", {"250101;1000;OK1ABC;JO70AA"}));
  EXPECT_EQ(Import({"A.EDI", "B.EDI"}), 0);
  EXPECT_EQ(Database(), "OK1ABC  JO70AA\x02\r\nOK1ABC  JO60AA\x02\r\nOK1ABC  JO70AB\x02\r\n");
}

// Lone CRs and LFs of lines no contact touched stay as they were.
TEST_F(ImportTest, UntouchedLinesKeepTheirLineEnds) {
  const std::string untouched = "; lone CR\rOH2AA   KP20LE\x01\nLA1AB   JP50AA\x04\r\nSM6XYZ  JO57XQ\x02";
  machine.WriteFile("CALL_LOC.DAT", untouched);
  machine.WriteFile("NEW.EDI", Edi("144 MHz", {"250101;1000;OK1ABC;JO70AA"}));
  EXPECT_EQ(Import({"NEW.EDI"}), 0);
  EXPECT_EQ(Database(), "; lone CR\rOH2AA   KP20LE\x01\nLA1AB   JP50AA\x04\r\nSM6XYZ  JO57XQ\x02\r\nOK1ABC  JO70AA\x02\r\n");
}

// The newest locator of a station wins whatever the order of the imports:
// CALL_LOC.WKD keeps when each entry was last worked.
TEST_F(ImportTest, TheNewestLocatorWinsAcrossSeparateImports) {
  machine.WriteFile("Y2025.EDI", Edi("144 MHz", {"250610;1000;OK1ABC;JO70AA"}));
  machine.WriteFile("Y2023.EDI", Edi("144 MHz", {"230610;1000;OK1ABC;JN79AA"}));
  machine.WriteFile("Y2024.EDI", Edi("432 MHz", {"240610;1000;OK1ABC;JO60AA", "240610;1001;HB9/OK1ABC/P;JN47AA"}));
  for (const char* file : {"Y2025.EDI", "Y2023.EDI", "Y2024.EDI"}) EXPECT_EQ(Import({file}), 0) << file;
  // The logger fills in the last entry of a call: the 2025 one.
  EXPECT_EQ(Database(), "OK1ABC  JN79AA\x02\r\nOK1ABC  JO60AA\x04\r\nOK1ABC  JO70AA\x02\r\nHB9/OK1AJN47AA\x04\r\n");
  EXPECT_EQ(machine.ReadFile("CALL_LOC.WKD"),
            "HB9/OK1AJN47AA 202406101001 HB9/OK1ABC/P\r\nOK1ABC  JN79AA 202306101000\r\n"
            "OK1ABC  JO60AA 202406101000\r\nOK1ABC  JO70AA 202506101000\r\n");
  // What the logger worked in mode AU it dates too: a later import of an
  // older log leaves its entry last.
  machine.WriteFile("CALL_LOC.WKD", machine.ReadFile("CALL_LOC.WKD") + "OK1ABC  JN79AA 202612221200\r\n");
  machine.WriteFile("Y2022.EDI", Edi("144 MHz", {"220610;1000;OK1ABC;JO70AA"}));
  EXPECT_EQ(Import({"Y2022.EDI"}), 0);
  EXPECT_EQ(Database(), "OK1ABC  JO60AA\x04\r\nOK1ABC  JO70AA\x02\r\nOK1ABC  JN79AA\x02\r\nHB9/OK1AJN47AA\x04\r\n");
}

// Past the logger's capacity the most recently worked entries come first
// and the others go behind everything: those are listed.
TEST_F(ImportTest, PastTheCapacityTheNewestAreLoadedAndTheOthersListed) {
  std::string full;
  for (int i = 1; i <= refdata::DbCapacity; ++i) full += refdata::PadCall("S" + std::to_string(i)) + "JO89XI\x02\r\n";
  const std::string past = "; past the capacity\r\nZZ9ZZ   JO00AA\x02\r\n";
  machine.WriteFile("CALL_LOC.DAT", full + past);
  machine.WriteFile("X.EDI", Edi("432 MHz", {"250101;1000;ZZ9ZZ;JO00AA", "250101;1001;NEW1AA;JO01AA"}));
  EXPECT_EQ(Import({"X.EDI"}), 0);
  std::string first;  // S1 .. S8998
  for (int i = 1; i <= refdata::DbCapacity - 2; ++i) first += refdata::PadCall("S" + std::to_string(i)) + "JO89XI\x02\r\n";
  EXPECT_EQ(Database(), first + "; past the capacity\r\nZZ9ZZ   JO00AA\x06\r\nNEW1AA  JO01AA\x04\r\n" +
                            "S8999   JO89XI\x02\r\nS9000   JO89XI\x02\r\n");
  EXPECT_EQ(report.lines.back(),
            "CALL_LOC.DAT now holds 9002 entries; the logger loads up to 9000, the most recently worked first: the "
            "other 2 stay in the file, not loaded, listed in CALL_LOC.OUT.");
  EXPECT_EQ(machine.ReadFile("CALL_LOC.OUT"), "S8999 JO89XI -\r\nS9000 JO89XI -\r\n");

  // Fewer entries again: no list.
  machine.WriteFile("CALL_LOC.DAT", past);
  EXPECT_EQ(Import({"X.EDI"}), 0);
  EXPECT_FALSE(machine.FileExists("CALL_LOC.OUT"));
}

// What is written reads back the same: merged again it comes out the same.
std::string WrittenAgain(const HistoryDatabase& database, std::size_t capacity) {
  HistoryDatabase again;
  again.Load(database.FileBytes(), database.Ages());
  again.Finish(capacity);
  return again.FileBytes();
}

// Past the capacity the newest entry of a call goes last among the loaded
// entries (where the logger finds it) and the older ones behind, also when
// a new entry of the call has no date.
TEST(HistoryDatabaseTest, PastTheCapacityTheNewestOfACallStaysLastOfTheLoaded) {
  HistoryDatabase database;
  database.Load("ZZ9ZZZ  JO30LA\x04\r\nOK1AA   JO70AA\x04\r\nZZ9ZZZ  JO00ID\x04\r\n");
  uint8_t newBands = 0;
  database.Add("ZZ9ZZZ", "JO30LA", 0x04, {202501019900, 1}, newBands);
  database.Add("OK1AA", "JO70AA", 0x04, {202501019600, 2}, newBands);
  database.Add("ZZ9ZZZ", "JO00ID", 0x04, {202501019000, 3}, newBands);
  database.Add("ZZ9ZZZ", "JO00AA", 0x02, {0, 4}, newBands);
  database.Finish(2);
  EXPECT_EQ(database.FileBytes(),
            "ZZ9ZZZ  JO30LA\x04\r\nOK1AA   JO70AA\x04\r\nZZ9ZZZ  JO00AA\x02\r\nZZ9ZZZ  JO00ID\x04\r\n");
  EXPECT_EQ(WrittenAgain(database, 2), database.FileBytes());
}

// A lone CR or LF that moves in front of a line end, or to the end of the
// file, would read as the BandSet or as half of a CR LF: that line gets CR LF.
TEST(HistoryDatabaseTest, LinesMovedPastTheCapacityKeepTheirLines) {
  HistoryDatabase database;
  database.Load(
      "OK1AA   JO70AA\x04\r\n"
      "OK9XX   JO70AA\x04\r"  // moves in front of the empty line
      "OK8YY   JO70AA\x04\r\n"
      "\n"
      "OK7ZZ   JO70AA\n"  // no BandSet; moves to the end of the file
      "; end\r\n");
  uint8_t newBands = 0;
  database.Add("OK1AA", "JO70AA", 0x04, {202501011000, 1}, newBands);
  database.Add("OK8YY", "JO70AA", 0x04, {202501011001, 2}, newBands);
  database.Finish(2);
  EXPECT_EQ(database.FileBytes(),
            "OK1AA   JO70AA\x04\r\nOK8YY   JO70AA\x04\r\n; end\r\n"
            "OK9XX   JO70AA\x04\r\n\nOK7ZZ   JO70AA\r\n");
  EXPECT_EQ(WrittenAgain(database, 2), database.FileBytes());
}

// A BandSet of 0Ah ends its line: the rest of the line goes on a comment
// line behind it, and that comment goes with the entry past the capacity.
TEST(HistoryDatabaseTest, TheRestOfAnEntrysLineGoesWithItPastTheCapacity) {
  HistoryDatabase database;
  database.Load("OK1AA   JO70AA\x04\r\nOK9XX   JO70AA\x02 hill\r\n; end\r\n");
  uint8_t newBands = 0;
  database.Add("OK1AA", "JO70AA", 0x04, {202501011000, 1}, newBands);
  database.Add("OK9XX", "JO70AA", 0x08, {202401011000, 2}, newBands);
  database.Finish(1);
  EXPECT_EQ(database.FileBytes(), "OK1AA   JO70AA\x04\r\n; end\r\nOK9XX   JO70AA\x0a\r\n; hill\r\n");
  EXPECT_EQ(WrittenAgain(database, 1), database.FileBytes());
}

}  // namespace
}  // namespace history::testing
