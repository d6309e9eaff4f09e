#include "export/adif_export.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/adif_parsers.h"
#include "export/cabrillo_export.h"
#include "harness/must_write.h"
#include "harness/screen_capture.h"
#include "logbook/band_table.h"
#include "logbook/logbook_fixture.h"
#include "logbook/program_version.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "screen/window_stack.h"

namespace exports::testing {
namespace {

using core::QsoRecord;
using core::testing::Bytes;

// The first line is the logger's own; PROGRAMID and PROGRAMVERSION name this build.
const std::string Header = "Export from ZENTLOG ver 5.45 *** SM5XYZ *** 221226\r\n"
                           "<adif_ver:5>3.1.4 <programid:8>zentclog <programversion:" +
                           std::to_string(core::PackageVersion.size()) + ">" + std::string(core::PackageVersion) +
                           " <created_timestamp:15>20261222 120000 <eoh>\r\n";

// The contact of the format's example: SM5ABC on 144 MHz CW, 24 May 1999.
QsoRecord ExampleContact(int index = 1) {
  QsoRecord record = core::testing::Contact(index, "SM5ABC", "CW ", "JO89XI", 612);
  record.Date = "240599";
  record.Utc = "1234";
  return record;
}
constexpr const char* ExampleText =
    "<call:6>SM5ABC <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>00144.050 \r\n"
    "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>579 <gridsquare:6>JO89XI \r\n"
    "<band:2>2m <stx:3>001 <srx:3>001 <station_callsign:6>SM5XYZ <eor>\r\n"
    "\r\n";

// The text of one contact of the band, of that class, for the contest's station.
std::string RecordText(const QsoRecord& record, int band,
                       reports::ContactClass contactClass = reports::ContactClass::Valid) {
  return AdifRecordText(AdifContactOf(record, band, contactClass, CurrentAdifStation()));
}

class AdifExportTest : public core::testing::LogbookTest {
 protected:
  AdifExportTest() {
    core::OwnCall = "SM5XYZ";
    screen::InitWindowStack();
  }

  void WriteBand(int band, const std::vector<QsoRecord>& contacts, std::string_view tail = {}) {
    std::string bytes;
    for (const QsoRecord& contact : contacts) bytes += Bytes(contact);
    machine.WriteFile(core::BandLogFileName(band), bytes + std::string(tail));
  }
  // Types ADIF's part: runs the export on the foreground to its end.
  void Export() {
    machine.Run([] { harness::MustWrite(ExportAdif); });
    ASSERT_TRUE(machine.WaitEnded());
  }
  std::string Adi() const { return machine.ReadFile("TEST.ADI"); }
  static std::string Notice() { return harness::ScreenBytes(14, 19, 31); }
};

// A field of a record's text as written: its tag, its value of the length
// the tag gives, and the blank after it; "(no tag)" when it is not there.
std::string FieldOf(const std::string& text, const std::string& tag) {
  std::size_t start = text.find("<" + tag + ":");
  if (start == std::string::npos) return "(no " + tag + ")";
  std::size_t close = text.find('>', start);
  std::size_t length = std::stoul(text.substr(start + tag.size() + 2));
  return text.substr(start, close + 1 + length + 1 - start);
}

TEST_F(AdifExportTest, TheExampleContactIsWrittenByteForByteAndTheNoticeFollows) {
  WriteBand(2, {ExampleContact()});
  Export();
  EXPECT_EQ(Adi(), std::string(Header) + ExampleText);
  EXPECT_EQ(Notice(), " CONVERSION READY -> TEST.ADI !");
  EXPECT_FALSE(machine.FileExists(".TEST.ADI.new")) << "no temporary file stays behind";
}

TEST_F(AdifExportTest, TheFrequencyFollowsBandAndModeAndReportsLoseTheirBlanks) {
  struct Case {
    int band;
    const char* mode;
    const char* rs;
    const char* freq;
    const char* modeField;
    const char* rsField;
  };
  const Case cases[] = {
      {2, "CW ", "599", "<freq:9>00144.050 ", "<mode:2>CW ", "<rst_sent:3>599 "},
      {2, "SSB", "59 ", "<freq:9>00144.250 ", "<mode:3>SSB ", "<rst_sent:2>59 "},
      {2, "SSB", "59A", "<freq:9>00144.250 ", "<mode:3>SSB ", "<rst_sent:3>59A "},
      {1, "SSB", "59 ", "<freq:9>00050.200 ", "<mode:3>SSB ", "<rst_sent:2>59 "},
      {8, "CW ", "5 9", "<freq:9>10368.050 ", "<mode:2>CW ", "<rst_sent:2>59 "},
      {2, "FM ", "59 ", "<freq:9>00144.050 ", "<mode:2>FM ", "<rst_sent:2>59 "},
      {4, "", "", "<freq:9>01296.050 ", "<mode:2>CW ", "<rst_sent:0> "},  // counted as CW, as the log counts it
  };
  for (const Case& c : cases) {
    QsoRecord record = ExampleContact();
    record.Mode = c.mode;
    record.Rs = c.rs;
    std::string text = RecordText(record, c.band);
    SCOPED_TRACE(std::string("band ") + std::to_string(c.band) + " mode '" + c.mode + "'");
    EXPECT_EQ(FieldOf(text, "freq"), c.freq);
    EXPECT_EQ(FieldOf(text, "mode"), c.modeField);
    EXPECT_EQ(FieldOf(text, "rst_sent"), c.rsField);
  }
}

TEST_F(AdifExportTest, DatesGetTheirCenturyAndOnlyRealDatesAndTimesAreWritten) {
  struct Case {
    const char* date;
    const char* utc;
    const char* dateField;
    const char* timeField;
    const char* comment;
  };
  const Case cases[] = {
      {"010100", "0000", "<qso_date:8:d>20000101 ", "<time_on:4>0000 ", "(no comment)"},
      {"311290", "2359", "<qso_date:8:d>20901231 ", "<time_on:4>2359 ", "(no comment)"},
      {"290296", "1234", "<qso_date:8:d>19960229 ", "<time_on:4>1234 ", "(no comment)"},
      {"290297", "1234", "(no qso_date)", "<time_on:4>1234 ", "<comment:11>date 290297 "},
      {"24059", "2400", "(no qso_date)", "(no time_on)", "<comment:21>date 24059; time 2400 "},
      {"320599", "12:3", "(no qso_date)", "(no time_on)", "<comment:22>date 320599; time 12:3 "},
  };
  for (const Case& c : cases) {
    QsoRecord record = ExampleContact();
    record.Date = c.date;
    record.Utc = c.utc;
    std::string text = RecordText(record, 2);
    EXPECT_EQ(FieldOf(text, "qso_date"), c.dateField) << c.date;
    EXPECT_EQ(FieldOf(text, "time_on"), c.timeField) << c.utc;
    EXPECT_EQ(FieldOf(text, "comment"), c.comment) << c.date << " " << c.utc;
  }
}

TEST_F(AdifExportTest, BandsComeInTableOrderWhateverTheCurrentBandAndDamagedFilesGiveTheirWholeRecords) {
  core::CurrentBand = 3;
  QsoRecord on10G = ExampleContact();
  on10G.Call = "OZ1XYZ";
  QsoRecord on432 = ExampleContact();
  on432.Call = "DL1ABC";
  QsoRecord on50 = ExampleContact();
  on50.Call = "LA9ZZ";
  on50.Mode = "SSB";
  on50.Rs = "59 ";
  WriteBand(8, {on10G});
  WriteBand(3, {on432}, std::string(30, 'x'));  // a last record cut short
  WriteBand(2, {});                              // 0 bytes
  WriteBand(1, {on50});
  Export();
  std::string adi = Adi();
  ASSERT_TRUE(adi.starts_with(Header));
  std::size_t at50 = adi.find("<call:5>LA9ZZ <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>00050.200 \r\n"
                              "<mode:3>SSB <rst_sent:2>59 <rst_rcvd:3>579 <gridsquare:6>JO89XI \r\n<band:2>6m ");
  std::size_t at432 = adi.find("<call:6>DL1ABC <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>00432.050 \r\n"
                               "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>579 <gridsquare:6>JO89XI \r\n<band:4>70cm ");
  std::size_t at10G = adi.find("<call:6>OZ1XYZ <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>10368.050 \r\n"
                               "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>579 <gridsquare:6>JO89XI \r\n<band:3>3cm ");
  EXPECT_NE(at50, std::string::npos);
  EXPECT_LT(at50, at432);
  EXPECT_LT(at432, at10G);
  EXPECT_NE(at10G, std::string::npos);
  int records = 0;
  for (auto at = adi.find("<eor>\r\n\r\n"); at != std::string::npos; at = adi.find("<eor>", at + 1)) ++records;
  EXPECT_EQ(records, 3) << "the cut record is left out";
}

TEST_F(AdifExportTest, EveryBandHasItsAdifBand) {
  const char* bands[] = {"", "<band:2>6m ", "<band:2>2m ", "<band:4>70cm ", "<band:4>23cm ",
                         "<band:4>13cm ", "<band:3>9cm ", "<band:3>6cm ", "<band:3>3cm "};
  for (int band = 1; band <= core::BandCount; ++band) {
    EXPECT_EQ(FieldOf(RecordText(ExampleContact(), band), "band"), bands[band]) << band;
  }
}

TEST_F(AdifExportTest, AContestWithoutBandFilesGivesTheHeaderOnly) {
  Export();
  EXPECT_EQ(Adi(), Header);
  EXPECT_EQ(Notice(), " CONVERSION READY -> TEST.ADI !");
}

TEST_F(AdifExportTest, CallsAreCutToTwelveCharactersThenLoseTheirBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"SM5ABC/P/MM12", "<call:12>SM5ABC/P/MM1 "},  // 13 characters
      {"SM5ABC/P/MM123", "<call:12>SM5ABC/P/MM1 "},  // 14 characters
      {"DL 1ABC/P/MM12", "<call:11>DL1ABC/P/MM "},   // cut first, then the blank goes
      {"", "<call:0> "},
  };
  for (const auto& [call, field] : cases) {
    QsoRecord record = ExampleContact();
    record.Call = call;
    EXPECT_EQ(FieldOf(RecordText(record, 2), "call"), field) << call;
  }
}

TEST_F(AdifExportTest, OnlyWellFormedLocatorsAreGridsAndTheRestIsSaidInTheComment) {
  QsoRecord invalid = ExampleContact();
  invalid.Loc = core::InvalidLocatorMark;
  invalid.Points = 0;
  EXPECT_EQ(RecordText(invalid, 2, reports::ContactClass::Invalid),
            "<call:6>SM5ABC <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>00144.050 \r\n"
            "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>579 \r\n"
            "<band:2>2m <stx:3>001 <srx:3>001 <station_callsign:6>SM5XYZ <qso_complete:1>N "
            "<comment:14>marked invalid <eor>\r\n\r\n");
  const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
      {"", {"<gridsquare:0> ", "(no comment)"}},
      {"JO89", {"<gridsquare:4>JO89 ", "(no comment)"}},
      {"JO89XI", {"<gridsquare:6>JO89XI ", "(no comment)"}},
      {"SN79AA", {"(no gridsquare)", "<comment:14>locator SN79AA "}},
      {"JO89  ", {"(no gridsquare)", "<comment:14>locator JO89   "}},
      {"JO8", {"(no gridsquare)", "<comment:11>locator JO8 "}},
      {"jo89xi", {"(no gridsquare)", "<comment:14>locator jo89xi "}},
      {"JO89X\xE1", {"(no gridsquare)", "<comment:14>locator JO89X? "}},
  };
  for (const auto& [loc, expected] : cases) {
    QsoRecord record = ExampleContact();
    record.Loc = loc;
    std::string text = RecordText(record, 2);
    EXPECT_EQ(FieldOf(text, "gridsquare"), expected.first) << loc;
    EXPECT_EQ(FieldOf(text, "comment"), expected.second) << loc;
  }
  EXPECT_EQ(FieldOf(RecordText(ExampleContact(), 2, reports::ContactClass::Duplicate), "comment"),
            "<comment:9>duplicate ");
}

TEST_F(AdifExportTest, SerialsAreNumbersWhenTheyAreDigitsAndTextOtherwise) {
  QsoRecord record = ExampleContact(1000);
  record.Nrr = "1234";
  std::string text = RecordText(record, 2);
  EXPECT_EQ(FieldOf(text, "stx"), "<stx:4>1000 ");
  EXPECT_EQ(FieldOf(text, "srx"), "<srx:4>1234 ");
  record.Nrr = "12A";
  record.Nr = "  x7";
  text = RecordText(record, 2);
  EXPECT_EQ(FieldOf(text, "stx_string"), "<stx_string:3>0x7 ");
  EXPECT_EQ(FieldOf(text, "srx_string"), "<srx_string:3>12A ");
  EXPECT_EQ(text.find("<stx:"), std::string::npos);
  EXPECT_EQ(text.find("<srx:"), std::string::npos);
  record.Nrr = "";
  EXPECT_EQ(RecordText(record, 2).find("<srx"), std::string::npos) << "nothing received, no field";
}

TEST_F(AdifExportTest, TheStationFieldsComeFromTheContest) {
  core::OwnLocator = "JO65FR";
  machine.WriteFile("TEST.LGD", "CONTEST-ID=IARU-R1-VHF\r\n");
  const std::pair<const char*, const char*> operators[] = {
      {"SM5XYZ", "<operator:6>SM5XYZ "},
      {"SM5ABC/P", "<operator:8>SM5ABC/P "},
      {"JAN NOVAK", "(no operator)"},            // a name is no call
      {"SM5XYZ SM5ABC", "(no operator)"},        // which of them logged is not known
  };
  for (const auto& [field, expected] : operators) {
    core::Operators = field;
    std::string text = RecordText(ExampleContact(), 2);
    EXPECT_EQ(FieldOf(text, "operator"), expected) << field;
    EXPECT_EQ(FieldOf(text, "station_callsign"), "<station_callsign:6>SM5XYZ ");
    EXPECT_EQ(FieldOf(text, "my_gridsquare"), "<my_gridsquare:6>JO65FR ");
    EXPECT_EQ(FieldOf(text, "contest_id"), "<contest_id:11>IARU-R1-VHF ");
  }
  core::OwnLocator = "JO65";
  EXPECT_EQ(FieldOf(RecordText(ExampleContact(), 2), "my_gridsquare"), "<my_gridsquare:4>JO65 ");
  core::OwnLocator = "JO6";
  EXPECT_EQ(FieldOf(RecordText(ExampleContact(), 2), "my_gridsquare"), "(no my_gridsquare)");
}

TEST_F(AdifExportTest, BytesOutsideAsciiBecomeQuestionMarksOfTheSameLength) {
  QsoRecord record = ExampleContact();
  record.Call = "SM5\x8F" "BC";  // an Å typed into the call
  record.Loc = "JO89X\xE1";
  std::string text = RecordText(record, 2);
  EXPECT_EQ(FieldOf(text, "call"), "<call:6>SM5?BC ");
  EXPECT_EQ(FieldOf(text, "gridsquare"), "(no gridsquare)");
  EXPECT_EQ(FieldOf(text, "comment"), "<comment:14>locator JO89X? ");

  core::OwnCall = "SM\x8E" "5<YZ";
  std::string header = AdifHeaderText();
  EXPECT_EQ(header.substr(0, header.find("\r\n")), "Export from ZENTLOG ver 5.45 *** SM?5?YZ *** 221226")
      << "a \"<\" in the header's free text would open a field";
}

TEST_F(AdifExportTest, AnExistingFileIsKeptUnlessTheAnswerIsYes) {
  machine.WriteFile("TEST.ADI", "old file");
  WriteBand(2, {ExampleContact()});
  machine.Run([] { harness::MustWrite(ExportAdif); });
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_NE(harness::ScreenLine(22).find("  File TEST.ADI exist! Overwrite? Y/N"), std::string::npos)
      << harness::ScreenLine(22);
  EXPECT_NE(harness::ScreenLine(21).find(" WARNING "), std::string::npos);
  machine.Type("n");
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(Adi(), "old file");
  EXPECT_EQ(Notice(), std::string(31, ' ')) << "no notice";

  machine.Type("xY");  // typed ahead: x refuses, and the Y behind it is discarded
  bool keysLeft = true;
  machine.Run([&] {
    harness::MustWrite(ExportAdif);
    keysLeft = platform::KeyPressed();
  });
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(Adi(), "old file");
  EXPECT_FALSE(keysLeft) << "the keys typed ahead are discarded";

  for (const char* yes : {"Y", "y"}) {
    machine.WriteFile("TEST.ADI", "old file");
    machine.Run([] { harness::MustWrite(ExportAdif); });
    ASSERT_TRUE(machine.WaitIdle());
    machine.Type(yes);
    ASSERT_TRUE(machine.WaitEnded());
    EXPECT_EQ(Adi(), std::string(Header) + ExampleText) << yes;
    EXPECT_EQ(Notice(), " CONVERSION READY -> TEST.ADI !");
  }
}

// A file system that refuses to grow files past a few bytes, as a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

// Both exports write through a temporary file, so that a full disk leaves
// the old file as it was; the failure comes back to be told.
TEST_F(AdifExportTest, ADiskThatFillsUpLeavesTheOldFileWholeInBothExports) {
  WriteBand(2, {ExampleContact(1), ExampleContact(2), ExampleContact(3)});
  const std::pair<const char*, void (*)(platform::FileWrites&)> exports[] = {{"TEST.ADI", ExportAdif},
                                                                             {"TEST.CBR", ExportCabrillo}};
  for (const auto& [name, run] : exports) {
    machine.WriteFile(name, "old file");
    std::optional<platform::FileFailure> failure;
    machine.Run([&failure, run = run] { failure = platform::TryFileOperation(run); });
    ASSERT_TRUE(machine.WaitIdle());
    {
      FileSizeLimit limit(100);
      machine.Type(std::string("y") + (std::string_view(name) == "TEST.CBR" ? "7\r" : ""));
      ASSERT_TRUE(machine.WaitEnded());
    }
    EXPECT_EQ(machine.ExitCode(), 0);
    ASSERT_TRUE(failure) << name;
    EXPECT_EQ(failure->code, platform::DiskWriteError);
    EXPECT_EQ(failure->file, name);
    EXPECT_EQ(machine.ReadFile(name), "old file");
    EXPECT_FALSE(machine.FileExists(std::string(".") + name + ".new"));
  }
}

TEST_F(AdifExportTest, TheLenientParserReadsTheHeaderAndEveryField) {
  SKIP_WITHOUT_ADIF_PARSERS();
  core::OwnCall = "SM5<YZ";
  QsoRecord second = ExampleContact(2);
  second.Call = "SM5\x8F" "BC/P";
  second.Mode = "SSB";
  second.Rs = "59 ";
  second.Rr = "59A";
  second.Loc = "";
  QsoRecord invalid = ExampleContact(3);
  invalid.Call = "OZ1XYZ/P/MM123";
  invalid.Loc = core::InvalidLocatorMark;
  QsoRecord on432 = ExampleContact();
  on432.Call = "DL1ABC";
  on432.Date = "010100";
  on432.Loc = "JO62QM";
  WriteBand(2, {ExampleContact(1), second, invalid});
  WriteBand(3, {on432});
  Export();

  EXPECT_EQ(ParsedByTheLenientParser(machine.PathOf("TEST.ADI")),
            "header text=Export from ZENTLOG ver 5.45 *** SM5?YZ *** 221226\n"
            "header adif_ver=3.1.4\nheader programid=zentclog\nheader programversion=" + std::string(core::PackageVersion) + "\n"
            "header created_timestamp=20261222 120000\n"
            "record 1 call=SM5ABC\nrecord 1 qso_date=19990524\nrecord 1 time_on=1234\nrecord 1 freq=00144.050\n"
            "record 1 mode=CW\nrecord 1 rst_sent=599\nrecord 1 rst_rcvd=579\nrecord 1 gridsquare=JO89XI\n"
            "record 1 band=2m\nrecord 1 stx=001\nrecord 1 srx=001\nrecord 1 station_callsign=SM5<YZ\n"
            "record 2 call=SM5?BC/P\nrecord 2 qso_date=19990524\nrecord 2 time_on=1234\nrecord 2 freq=00144.250\n"
            "record 2 mode=SSB\nrecord 2 rst_sent=59\nrecord 2 rst_rcvd=59A\nrecord 2 gridsquare=\n"
            "record 2 band=2m\nrecord 2 stx=002\nrecord 2 srx=001\nrecord 2 station_callsign=SM5<YZ\n"
            "record 3 call=OZ1XYZ/P/MM1\nrecord 3 qso_date=19990524\nrecord 3 time_on=1234\nrecord 3 freq=00144.050\n"
            "record 3 mode=CW\nrecord 3 rst_sent=599\nrecord 3 rst_rcvd=579\n"
            "record 3 band=2m\nrecord 3 stx=003\nrecord 3 srx=001\nrecord 3 station_callsign=SM5<YZ\n"
            "record 3 qso_complete=N\nrecord 3 comment=marked invalid\n"
            "record 4 call=DL1ABC\nrecord 4 qso_date=20000101\nrecord 4 time_on=1234\nrecord 4 freq=00432.050\n"
            "record 4 mode=CW\nrecord 4 rst_sent=599\nrecord 4 rst_rcvd=579\nrecord 4 gridsquare=JO62QM\n"
            "record 4 band=70cm\nrecord 4 stx=001\nrecord 4 srx=001\nrecord 4 station_callsign=SM5<YZ\n");
}

// A contest with every kind of contact a log holds, on two bands: the
// strict reader takes every contact, with the value of every field.
TEST_F(AdifExportTest, TheStrictParserTakesEveryContactOfAContestOfEveryKind) {
  SKIP_WITHOUT_ADIF_PARSERS();
  core::OwnLocator = "JO65FR";
  core::Operators = "SM5XYZ";
  machine.WriteFile("TEST.LGD", "CONTEST-ID=IARU-R1-VHF\r\n");
  auto contact = [](int index, const char* call, const char* mode, const char* loc) {
    QsoRecord record = core::testing::Contact(index, call, mode, loc, 100);
    record.Nrr = "012";
    return record;
  };
  QsoRecord typedReport = contact(2, "OK2KKW", "SSB", "JN99CL");
  typedReport.Rs = "57";
  QsoRecord aurora = contact(3, "LA9ZZ", "CW ", "JP50AA");
  aurora.Rs = "59A";
  aurora.Rr = "57A";
  QsoRecord invalid = contact(9, "9A2XY", "SSB", "JN75AA");
  invalid.Loc = core::InvalidLocatorMark;
  QsoRecord fourDigits = contact(1000, "OZ1XYZ", "CW ", "JO55WW");
  fourDigits.Nrr = "1234";
  WriteBand(2, {contact(1, "DL0GTH", "SSB", "JO50JP"), typedReport, aurora, contact(4, "DL0GTH/P", "SSB", "JO50JP"),
                contact(5, "OE/DL0GTH", "SSB", "JN67AA"), contact(6, "SP1ABC", "CW ", ""),
                contact(7, "SP2ABC", "CW ", "SN79AA"), contact(8, "PA0XX", "CW ", "JO22"), invalid});
  WriteBand(3, {contact(1, "DL0GTH", "CW ", "JO50JP"), fourDigits});
  Export();

  Parsed parsed = ParsedByTheStrictParser(machine.PathOf("TEST.ADI"));
  ASSERT_EQ(parsed.exitCode, 0) << parsed.output;
  // tcadif checks the header's fields as it reads them but gives none of
  // them back; their values are read by the lenient parser above.
  const std::string& out = parsed.output;
  for (int n = 1; n <= 11; ++n) {
    for (const char* field : {"CALL", "QSO_DATE", "TIME_ON", "FREQ", "MODE", "BAND", "STX", "SRX",
                              "STATION_CALLSIGN", "MY_GRIDSQUARE", "OPERATOR", "CONTEST_ID"}) {
      EXPECT_NE(out.find("record " + std::to_string(n) + " " + field + "="), std::string::npos)
          << "record " << n << " " << field << "\n" << out;
    }
  }
  EXPECT_EQ(out.find("record 12 "), std::string::npos) << "eleven contacts, eleven records";
  for (const char* line :
       {"record 1 GRIDSQUARE=JO50JP", "record 1 BAND=2M", "record 1 QSO_DATE=20261222", "record 2 RST_SENT=57",
        "record 3 RST_SENT=59A", "record 4 CALL=DL0GTH/P", "record 4 COMMENT=duplicate", "record 5 CALL=OE/DL0GTH",
        "record 5 COMMENT=duplicate",
        "record 6 GRIDSQUARE=", "record 7 COMMENT=locator SN79AA", "record 8 GRIDSQUARE=JO22",
        "record 9 QSO_COMPLETE=N", "record 9 COMMENT=marked invalid", "record 10 BAND=70CM",
        "record 10 FREQ=00432.050", "record 11 STX=1000", "record 11 SRX=1234", "record 11 MY_GRIDSQUARE=JO65FR",
        "record 11 OPERATOR=SM5XYZ", "record 11 CONTEST_ID=IARU-R1-VHF"}) {
    bool wanted = !std::string_view(line).ends_with("=");
    EXPECT_EQ(out.find(std::string(line) + (wanted ? "\n" : "")) != std::string::npos, wanted) << line << "\n" << out;
  }
  EXPECT_EQ(out.find("record 7 GRIDSQUARE"), std::string::npos) << "no grid of a malformed locator";
  EXPECT_EQ(out.find("record 10 COMMENT"), std::string::npos) << "a station counts once a band";
}

// What no record can be without: a call (one erased on its logged line), a
// date and a time that can be (a hand-edited band log). Such a contact gets
// no record, so that every reader takes the file, and the notice counts
// them. The mode is FM where the record says so or NAME.FRQ says the rig
// was in FM.
class AdifLeftOutTest : public AdifExportTest {
 protected:
  void ExportContactsWithoutACallOrAMoment() {
    QsoRecord erased = ExampleContact(2);
    erased.Call = "";
    QsoRecord badDate = ExampleContact(3);
    badDate.Call = "DL1ABC";
    badDate.Date = "320127";
    QsoRecord badTime = ExampleContact(4);
    badTime.Call = "OK1KZ";
    badTime.Utc = "2575";
    QsoRecord fmByRig = ExampleContact(5);
    fmByRig.Call = "OZ1XYZ";
    fmByRig.Mode = "SSB";
    QsoRecord fmLogged = ExampleContact(6);
    fmLogged.Call = "LA9ZZ";
    fmLogged.Mode = "FM ";
    WriteBand(2, {ExampleContact(1), erased, badDate, badTime, fmByRig, fmLogged});
    machine.WriteFile("TEST.FRQ", "144 5 145500000 FM\r\n144 6 145525000\r\n");
    Export();
  }
};

TEST_F(AdifLeftOutTest, ContactsWithoutACallOrAMomentAreLeftOutAndCountedFmIsFm) {
  ExportContactsWithoutACallOrAMoment();
  std::string adi = Adi();
  EXPECT_EQ(adi.find("<call:0>"), std::string::npos);
  EXPECT_EQ(adi.find("DL1ABC"), std::string::npos);
  EXPECT_EQ(adi.find("OK1KZ"), std::string::npos);
  EXPECT_EQ(harness::ScreenBytes(14, 20, 34), " 3 QSO LEFT OUT: NO CALL/DATE/TIME");
  // The records, in order: SM5ABC, OZ1XYZ in FM on 145.500 MHz, LA9ZZ in FM.
  std::vector<std::string> records;
  for (std::size_t start = adi.find("<call:"); start != std::string::npos; start = adi.find("<call:", start + 1)) {
    records.push_back(adi.substr(start, adi.find("<eor>", start) - start));
  }
  ASSERT_EQ(records.size(), 3U) << adi;
  EXPECT_EQ(records[0].rfind("<call:6>SM5ABC ", 0), 0U) << records[0];
  EXPECT_EQ(records[1].rfind("<call:6>OZ1XYZ ", 0), 0U) << records[1];
  EXPECT_NE(records[1].find("<mode:2>FM "), std::string::npos) << records[1];
  EXPECT_NE(records[1].find("<freq:9>00145.500 "), std::string::npos) << records[1];
  EXPECT_EQ(records[2].rfind("<call:5>LA9ZZ ", 0), 0U) << records[2];
  EXPECT_NE(records[2].find("<mode:2>FM "), std::string::npos) << records[2];
}

TEST_F(AdifLeftOutTest, TheStrictParserTakesTheFileWithoutThem) {
  SKIP_WITHOUT_ADIF_PARSERS();
  ExportContactsWithoutACallOrAMoment();
  Parsed parsed = ParsedByTheStrictParser(machine.PathOf("TEST.ADI"));
  ASSERT_EQ(parsed.exitCode, 0) << parsed.output;
  const std::string& out = parsed.output;
  EXPECT_NE(out.find("record 1 CALL=SM5ABC\n"), std::string::npos) << out;
  EXPECT_NE(out.find("record 2 CALL=OZ1XYZ\n"), std::string::npos) << out;
  EXPECT_NE(out.find("record 2 MODE=FM\n"), std::string::npos) << out;
  EXPECT_NE(out.find("record 2 FREQ=00145.500\n"), std::string::npos) << out;
  EXPECT_NE(out.find("record 3 MODE=FM\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("record 4 "), std::string::npos) << out;
}

// The strict reader is strict: the grid of the export before, one bad
// locator, makes it refuse the whole file.
TEST_F(AdifExportTest, TheStrictParserRefusesAFileWithOneMalformedGrid) {
  SKIP_WITHOUT_ADIF_PARSERS();
  machine.WriteFile("OLD.ADI", std::string(Header) +
                                   "<call:6>SM5ABC <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>00144.050 \r\n"
                                   "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>579 <gridsquare:6>SN79AA <eor>\r\n");
  Parsed parsed = ParsedByTheStrictParser(machine.PathOf("OLD.ADI"));
  EXPECT_EQ(parsed.exitCode, 2) << parsed.output;
  EXPECT_NE(parsed.output.find("GRIDSQUARE"), std::string::npos) << parsed.output;
}

}  // namespace
}  // namespace exports::testing
