// zentclog --import on small files of every kind, written for the tests.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "history_fixture.h"
#include "logbook/qso_record.h"

namespace history::testing {
namespace {

TEST_F(ImportTest, EdiFilesInEverySpellingFillTheDatabase) {
  // 144, 435 MHz (LF lines, no last line end), 1,3 GHz, 10 GHz, a file
  // without contacts. Remarks and lines behind [END] are no contacts.
  EXPECT_EQ(Import({Fixture("winter_144.edi"), Fixture("spring_435.edi"), Fixture("summer_1g3.edi"),
                    Fixture("autumn_10g.edi"), Fixture("header_only.edi")}),
            0);
  EXPECT_EQ(Database(), "OK1ABC  JO70AA\x06\r\nDL2XYZ/PJO61AB\x02\r\nS51XX   JN76AA\x84\r\nOK1ABC  JO70AB\x08\r\n");
  EXPECT_EQ(LineOf("winter_144.edi").substr(LineOf("winter_144.edi").find(": ") + 2),
            "EDI 144 MHz: 5 contacts, 2 new entries, 0 bands added to known entries, "
            "4 skipped (1 bad call, 1 no locator, 1 bad locator, 1 bad line)");
  EXPECT_NE(LineOf("spring_435.edi").find("EDI 435 MHz: 2 contacts, 1 new entry, 1 band added"), std::string::npos);
  EXPECT_NE(LineOf("header_only.edi").find("EDI 2,3 GHz: 0 contacts"), std::string::npos);
  EXPECT_EQ(report.lines.end()[-2], "5 files: 9 contacts, 4 new entries, 2 bands added to known entries, 4 skipped.");
  EXPECT_EQ(report.lines.back(), "CALL_LOC.DAT now holds 4 entries; the logger loads up to 9000.");
  EXPECT_EQ(report.progress.front(), "Importing 1 of 5: winter_144.edi");
}

// A log as a contest robot archives it: the mail's header lines before
// [REG1TEST;1]; what they say (a "PBand=" among them too) is no part of it.
// A file whose [REG1TEST] line comes only after more than 100 lines is not
// taken for one.
TEST_F(ImportTest, AnEdiFileWithTheMailHeaderBeforeItIsImported) {
  machine.WriteFile("ARCHIVED.EDI", "# EMAIL : ok2xy@example.org\r\n# SUBJECT : IARU VHF\r\nFrom: OK2XY\r\n"
                                    "PBand=432 MHz\r\n\r\n" +
                                        Edi("144 MHz", {"240906;1200;OK1KZ;JN79US"}));
  std::string late;
  for (int i = 0; i < 101; ++i) late += "From: a robot\r\n";
  machine.WriteFile("LATE.EDI", late + Edi("144 MHz", {"240906;1200;OK1AB;JN79UT"}));
  EXPECT_EQ(Import({"ARCHIVED.EDI"}), 0) << report.lines.front();
  EXPECT_EQ(Database(), "OK1KZ   JN79US\x02\r\n");
  EXPECT_NE(LineOf("ARCHIVED.EDI").find("EDI 144 MHz: 1 contact, 1 new entry"), std::string::npos) << LineOf("ARCHIVED.EDI");
  EXPECT_EQ(Import({"LATE.EDI"}), 1);
  EXPECT_NE(LineOf("LATE.EDI").find("not imported"), std::string::npos) << LineOf("LATE.EDI");
}

TEST_F(ImportTest, AdifFromDifferentWritersAndItsXmlForm) {
  // No header and lower-case tags; a header closed by <Eoh> and a last
  // record without <EOR>; <EOH:0>; a field cut by the end of the file; ADX.
  EXPECT_EQ(Import({Fixture("lower_no_header.adi"), Fixture("header_mixed.adi"), Fixture("eoh_length.adi"),
                    Fixture("cut.adi"), Fixture("log.adx")}),
            0);
  EXPECT_EQ(Database(),
            "G4XYZ   IO91WM\x02\r\nPA3ABC  JO22AB\x04\r\nOK1ABC  JO70AA\x08\r\nLA1AB   JP50AA\x01\r\n"
            "OZ1AB   JO65AA\x04\r\nOZ2CD   JO55AA\x02\r\nSM6XYZ  JO57XQ\x02\r\nOH6AB   KP22AB\x08\r\n");
  EXPECT_NE(LineOf("lower_no_header.adi").find("ADIF: 4 contacts, 2 new entries, 0 bands added to known entries, "
                                               "2 skipped (2 no band)"),
            std::string::npos);
  EXPECT_NE(LineOf("cut.adi").find("1 skipped (1 bad line)"), std::string::npos);
  EXPECT_NE(LineOf("log.adx").find("ADX: 2 contacts, 2 new entries, 0 bands added to known entries, 1 skipped (1 bad line)"),
            std::string::npos);
}

TEST_F(ImportTest, ACallHistoryFileGivesItsStationsWithTheBandsItNames) {
  EXPECT_EQ(Import({Fixture("stations.txt")}), 0);
  // A station of no band has an entry without BandSet.
  EXPECT_EQ(Database(), "SM5XX   JO89XI\x06\r\nLA1AB   JP50AA\r\n");
  EXPECT_NE(LineOf("stations.txt").find("call history (locator column Loc1): 4 stations, 2 new entries, 0 bands added "
                                        "to known entries, 2 skipped (1 no locator, 1 bad locator)"),
            std::string::npos);
}

// A contest of this logger in a folder of its own: OLD.PAR and its logs.
class ContestImportTest : public ImportTest {
 protected:
  static std::string Record(int nr, std::string_view call, std::string_view loc) {
    core::QsoRecord record = core::BlankRecord(nr);
    record.Date = "040125";
    record.Utc = "1400";
    record.Call = call;
    record.Loc = loc;
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
  }
  void WriteContest(const std::string& folder) {
    std::filesystem::create_directory(machine.PathOf(folder));
    machine.WriteFile(folder + "/OLD.PAR", "OK2XY\r\nJN89AA\r\nOK2XY\r\nHOME\r\nHILL\r\nSINGLE-OP\r\n1020\r\n0\r\nAU\r\n2\r\nOLD\r\n");
    machine.WriteFile(folder + "/OLD.144", Record(1, "OK1ABC", "JO70AA") + Record(2, "DL1AA", core::InvalidLocatorMark) +
                                               Record(3, "F1AB", "JN18AA").substr(0, 20));
    machine.WriteFile(folder + "/old.432", Record(1, "SP2XY", "JO93AA"));
  }
};

TEST_F(ContestImportTest, AParameterFileBringsEveryBandLogOfItsContestAndTouchesNone) {
  WriteContest("old");
  std::string log144 = machine.ReadFile("old/OLD.144");
  EXPECT_EQ(Import({machine.PathOf("old/OLD.PAR")}), 0);
  EXPECT_EQ(Database(), "OK1ABC  JO70AA\x02\r\nSP2XY   JO93AA\x04\r\n");
  EXPECT_NE(LineOf("OLD.PAR").find("contest OLD (144, 432): 3 contacts, 2 new entries, 0 bands added to known entries, "
                                   "2 skipped (1 bad locator, 1 bad line)"),
            std::string::npos);
  EXPECT_EQ(machine.ReadFile("old/OLD.144"), log144);
}

TEST_F(ContestImportTest, ABadFileIsNamedWithItsReasonAndGivesNothing) {
  const std::string before = "; mine\r\nSM5ABC  JO89XI\x03\r\n";
  machine.WriteFile("CALL_LOC.DAT", before);
  // A contest whose band log cannot be read: larger than any log (sparse).
  WriteContest("big");
  std::filesystem::resize_file(machine.PathOf("big/old.432"), (std::uintmax_t{1} << 30) + 1);
  const std::vector<std::string> bad = {Fixture("not_a_log.txt"), Fixture("no_such_file.edi"), machine.Directory(),
                                        Fixture("no_locator_column.txt"), machine.PathOf("big/OLD.PAR"),
                                        machine.PathOf("big/OLD.144")};
  EXPECT_EQ(Import(bad), 1);
  EXPECT_EQ(Database(), before) << "nothing changed";
  EXPECT_EQ(report.lines.back(), "CALL_LOC.DAT is unchanged: 1 entry; the logger loads up to 9000.");
  const std::vector<std::string> reasons = {
      "not an EDI, ADIF or call-history file, nor a contest's parameter file",
      "cannot be read (No such file or directory)",
      "cannot be read (is a directory)",
      "a call-history file without a locator column (Grid, Loc1, Exch1 ...)",
      "its band log old.432 cannot be read (is larger than 1 GB)",
      "a band log alone is not read: import its contest's parameter file (NAME.PAR)",
  };
  for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_EQ(report.lines[i], bad[i] + ": not imported: " + reasons[i]);

  // Among good files a bad one costs nothing but itself.
  EXPECT_EQ(Import({Fixture("not_a_log.txt"), Fixture("autumn_10g.edi")}), 1);
  EXPECT_EQ(Database(), before + "S51XX   JN76AA\x80\r\n");
  EXPECT_EQ(report.lines.end()[-2], "2 files (1 not imported): 1 contact, 1 new entry, 0 bands added to known entries, 0 skipped.");
  EXPECT_FALSE(machine.FileExists(".CALL_LOC.DAT.new"));
}

TEST_F(ImportTest, ChosenBandsLimitTheImport) {
  EXPECT_EQ(Import({Fixture("winter_144.edi"), Fixture("spring_435.edi"), Fixture("stations.txt")}, 0x02), 0);
  // 435 MHz is not chosen; of the stations' bands only 144 stays, and a
  // station of no band comes in as it is.
  EXPECT_EQ(Database(), "OK1ABC  JO70AA\x02\r\nDL2XYZ/PJO61AB\x02\r\nSM5XX   JO89XI\x02\r\nLA1AB   JP50AA\r\n");
  EXPECT_NE(LineOf("spring_435.edi").find("2 skipped (2 band not chosen)"), std::string::npos);
}

}  // namespace
}  // namespace history::testing
