// How an import merges into a CALL_LOC.DAT that is already there.
#include <string>
#include <vector>

#include "history_fixture.h"
#include "refdata/call_loc_database.h"

namespace history::testing {
namespace {

TEST_F(ImportTest, MergesAsAutoUpdateWouldAndLeavesEveryOtherLineAsItWas) {
  machine.WriteFile("CALL_LOC.DAT",
                    "; my stations\r\n"
                    "ok1abc  jo70aa\x02 worked from the hill\r\n"
                    "oh2aa   kp20le\x01\n"  // untouched: its bytes stay, the line end becomes CR LF
                    "sm5abc  jo89xi\x02\r\n"
                    "SM5ABC  JO89XI\x01\r\n"  // a twin: the first one takes the band
                    "; the end\r\n");
  machine.WriteFile("SPRING.EDI", Edi("432 MHz", {"250101;1000;OK1ABC;JO70AA", "250101;1001;g4new;io91wm",
                                                  "250101;1002;SM5ABC;JO89XI", "250101;1003;SM5ABC;JO89XI"}));
  EXPECT_EQ(Import({"SPRING.EDI"}), 0);
  EXPECT_EQ(Database(),
            "; my stations\r\n"
            "OK1ABC  JO70AA\x06 worked from the hill\r\n"
            "oh2aa   kp20le\x01\r\n"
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

TEST_F(ImportTest, LinesPastTheLoggersCapacityStayAndAreCounted) {
  std::string full;
  for (int i = 1; i <= refdata::DbCapacity; ++i) full += refdata::PadCall("S" + std::to_string(i)) + "JO89XI\x02\r\n";
  const std::string past = "; past the capacity\r\nZZ9ZZ   JO00AA\x02\r\n";
  machine.WriteFile("CALL_LOC.DAT", full + past);
  machine.WriteFile("X.EDI", Edi("432 MHz", {"250101;1000;ZZ9ZZ;JO00AA", "250101;1001;NEW1AA;JO01AA"}));
  EXPECT_EQ(Import({"X.EDI"}), 0);
  EXPECT_EQ(Database(), full + "; past the capacity\r\nZZ9ZZ   JO00AA\x06\r\nNEW1AA  JO01AA\x04\r\n");
  EXPECT_EQ(report.lines.back(),
            "CALL_LOC.DAT now holds 9002 entries; the logger loads up to 9000: the 2 after them stay in the file but "
            "are not loaded.");
}

}  // namespace
}  // namespace history::testing
