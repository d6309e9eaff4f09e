#include "export/adif_export.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_data_fixture.h"
#include "export/cabrillo_export.h"
#include "harness/screen_capture.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "screen/window_stack.h"

namespace exports::testing {
namespace {

using core::QsoRecord;
using core::testing::Bytes;

constexpr const char* Header = "Export from ZENTLOG ver 5.45 *** SM5XYZ *** 221226 <eoh>\r\n";

// The contact of the format's example: SM5ABC on 144 MHz CW, 24 May 1999.
QsoRecord ExampleContact(int index = 1) {
  QsoRecord record = core::testing::Contact(index, "SM5ABC", "CW ", "JO89XI", 612);
  record.Date = "240599";
  record.Utc = "1234";
  return record;
}
constexpr const char* ExampleText =
    "<call:6>SM5ABC <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>00144.050 \r\n"
    "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>579 <gridsquare:6>JO89XI <eor>\r\n"
    "\r\n";

class AdifExportTest : public core::testing::CoreDataTest {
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
    machine.Run([] { ExportAdif(); });
    ASSERT_TRUE(machine.WaitEnded());
  }
  std::string Adi() const { return machine.ReadFile("TEST.ADI"); }
  static std::string Notice() { return harness::ScreenBytes(14, 19, 31); }
};

// The part of a record's text from the field's tag up to the blank after it.
std::string FieldOf(const std::string& text, const std::string& tag) {
  std::size_t start = text.find("<" + tag + ":");
  if (start == std::string::npos) return "(no " + tag + ")";
  return text.substr(start, text.find(' ', start) + 1 - start);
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
      {4, "", "", "<freq:9>01296.050 ", "<mode:0> ", "<rst_sent:0> "},
  };
  for (const Case& c : cases) {
    QsoRecord record = ExampleContact();
    record.Mode = c.mode;
    record.Rs = c.rs;
    std::string text = AdifRecordText(record, c.band);
    SCOPED_TRACE(std::string("band ") + std::to_string(c.band) + " mode '" + c.mode + "'");
    EXPECT_EQ(FieldOf(text, "freq"), c.freq);
    EXPECT_EQ(FieldOf(text, "mode"), c.modeField);
    EXPECT_EQ(FieldOf(text, "rst_sent"), c.rsField);
  }
}

TEST_F(AdifExportTest, DatesGetTheirCenturyAndADateOfFiveCharactersGivesAnEmptyField) {
  std::vector<QsoRecord> contacts;
  for (const char* date : {"010100", "311290", "240599", "24059"}) {
    contacts.push_back(ExampleContact(static_cast<int>(contacts.size()) + 1));
    contacts.back().Date = date;
  }
  WriteBand(2, contacts);
  Export();
  const std::string rest =
      " <time_on:4>1234 <freq:9>00144.050 \r\n"
      "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>579 <gridsquare:6>JO89XI <eor>\r\n\r\n";
  EXPECT_EQ(Adi(), std::string(Header) +                                     //
                       "<call:6>SM5ABC <qso_date:8:d>20000101" + rest +      //
                       "<call:6>SM5ABC <qso_date:8:d>20901231" + rest +      //
                       "<call:6>SM5ABC <qso_date:8:d>19990524" + rest +      //
                       "<call:6>SM5ABC <qso_date:0:d>" + rest);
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
  EXPECT_EQ(Adi(), std::string(Header) +
                       "<call:5>LA9ZZ <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>00050.200 \r\n"
                       "<mode:3>SSB <rst_sent:2>59 <rst_rcvd:3>579 <gridsquare:6>JO89XI <eor>\r\n\r\n"
                       "<call:6>DL1ABC <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>00432.050 \r\n"
                       "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>579 <gridsquare:6>JO89XI <eor>\r\n\r\n"
                       "<call:6>OZ1XYZ <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>10368.050 \r\n"
                       "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>579 <gridsquare:6>JO89XI <eor>\r\n\r\n");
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
    EXPECT_EQ(FieldOf(AdifRecordText(record, 2), "call"), field) << call;
  }
}

TEST_F(AdifExportTest, AnInvalidContactHasNoGridFieldAndAnEmptyLocatorAnEmptyOne) {
  QsoRecord invalid = ExampleContact();
  invalid.Loc = core::InvalidLocatorMark;
  invalid.Points = 0;
  EXPECT_EQ(AdifRecordText(invalid, 2),
            "<call:6>SM5ABC <qso_date:8:d>19990524 <time_on:4>1234 <freq:9>00144.050 \r\n"
            "<mode:2>CW <rst_sent:3>599 <rst_rcvd:3>579 <eor>\r\n\r\n");
  QsoRecord noLocator = ExampleContact();
  noLocator.Loc = "";
  EXPECT_EQ(FieldOf(AdifRecordText(noLocator, 2), "gridsquare"), "<gridsquare:0> ");
  QsoRecord shortLocator = ExampleContact();
  shortLocator.Loc = "JO89  ";
  EXPECT_EQ(FieldOf(AdifRecordText(shortLocator, 2), "gridsquare"), "<gridsquare:6>JO89 ") << "blanks kept";
}

TEST_F(AdifExportTest, BytesOutsideAsciiBecomeQuestionMarksOfTheSameLength) {
  QsoRecord record = ExampleContact();
  record.Call = "SM5\x8F" "BC";  // an Å typed into the call
  record.Loc = "JO89X\xE1";
  std::string text = AdifRecordText(record, 2);
  EXPECT_EQ(FieldOf(text, "call"), "<call:6>SM5?BC ");
  EXPECT_EQ(FieldOf(text, "gridsquare"), "<gridsquare:6>JO89X? ");

  core::OwnCall = "SM\x8E" "5<YZ";
  EXPECT_EQ(AdifHeaderLine(), "Export from ZENTLOG ver 5.45 *** SM?5?YZ *** 221226 <eoh>\r\n")
      << "a \"<\" in the header's free text would open a field";
}

TEST_F(AdifExportTest, AnExistingFileIsKeptUnlessTheAnswerIsYes) {
  machine.WriteFile("TEST.ADI", "old file");
  WriteBand(2, {ExampleContact()});
  machine.Run([] { ExportAdif(); });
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
    ExportAdif();
    keysLeft = platform::KeyPressed();
  });
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(Adi(), "old file");
  EXPECT_FALSE(keysLeft) << "the keys typed ahead are discarded";

  for (const char* yes : {"Y", "y"}) {
    machine.WriteFile("TEST.ADI", "old file");
    machine.Run([] { ExportAdif(); });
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

// Both exports write through a temporary file, so that a full disk ends the
// program with the run-time error and leaves the old file as it was.
TEST_F(AdifExportTest, ADiskThatFillsUpLeavesTheOldFileWholeInBothExports) {
  WriteBand(2, {ExampleContact(1), ExampleContact(2), ExampleContact(3)});
  const std::pair<const char*, void (*)()> exports[] = {{"TEST.ADI", ExportAdif}, {"TEST.CBR", ExportCabrillo}};
  for (const auto& [name, run] : exports) {
    machine.WriteFile(name, "old file");
    machine.Run(run);
    ASSERT_TRUE(machine.WaitIdle());
    {
      FileSizeLimit limit(100);
      machine.Type(std::string("y") + (std::string_view(name) == "TEST.CBR" ? "7\r" : ""));
      ASSERT_TRUE(machine.WaitEnded());
    }
    EXPECT_NE(machine.ExitCode(), 0);
    EXPECT_NE(platform::LastRunErrorReport().find(std::string("Runtime error 101 (disk write error) on ") + name),
              std::string::npos)
        << platform::LastRunErrorReport();
    EXPECT_EQ(machine.ReadFile(name), "old file");
    EXPECT_FALSE(machine.FileExists(std::string(".") + name + ".new"));
  }
}

// The output of tests/export/adif_check.js for a file: "header f=v" and
// "record n f=v" lines as adif-parser-ts reads the file.
std::string ParsedByTheIndependentParser(const std::string& path) {
  const std::string parser = ZENTCLOG_ADIF_PARSER;
  if (!std::filesystem::exists(parser + "/package.json")) {
    ADD_FAILURE() << "adif-parser-ts is not installed in " << parser << ": run scripts/test, which installs it";
    return {};
  }
  const std::string command = "node '" ZENTCLOG_ADIF_CHECK "' '" + parser + "' '" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::string output;
  char buffer[4096];
  while (std::size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
  int status = pclose(pipe);
  int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (exitCode == 2) {
    ADD_FAILURE() << "adif-parser-ts refused the file:\n" << output;
  } else if (exitCode != 0) {
    ADD_FAILURE() << "node or adif-parser-ts is missing: run scripts/test, which installs them\n" << output;
  }
  return output;
}

TEST_F(AdifExportTest, AnIndependentParserReadsTheHeaderAndEveryField) {
  core::OwnCall = "SM5<YZ";
  QsoRecord second = ExampleContact(2);
  second.Call = "SM5\x8F" "BC/P";
  second.Mode = "SSB";
  second.Rs = "59 ";
  second.Rr = "59A";
  second.Loc = "";
  second.Date = "24059";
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

  EXPECT_EQ(ParsedByTheIndependentParser(machine.PathOf("TEST.ADI")),
            "header text=Export from ZENTLOG ver 5.45 *** SM5?YZ *** 221226\n"
            "record 1 call=SM5ABC\nrecord 1 qso_date=19990524\nrecord 1 time_on=1234\nrecord 1 freq=00144.050\n"
            "record 1 mode=CW\nrecord 1 rst_sent=599\nrecord 1 rst_rcvd=579\nrecord 1 gridsquare=JO89XI\n"
            "record 2 call=SM5?BC/P\nrecord 2 qso_date=\nrecord 2 time_on=1234\nrecord 2 freq=00144.250\n"
            "record 2 mode=SSB\nrecord 2 rst_sent=59\nrecord 2 rst_rcvd=59A\nrecord 2 gridsquare=\n"
            "record 3 call=OZ1XYZ/P/MM1\nrecord 3 qso_date=19990524\nrecord 3 time_on=1234\nrecord 3 freq=00144.050\n"
            "record 3 mode=CW\nrecord 3 rst_sent=599\nrecord 3 rst_rcvd=579\n"
            "record 4 call=DL1ABC\nrecord 4 qso_date=20000101\nrecord 4 time_on=1234\nrecord 4 freq=00432.050\n"
            "record 4 mode=CW\nrecord 4 rst_sent=599\nrecord 4 rst_rcvd=579\nrecord 4 gridsquare=JO62QM\n");
}

}  // namespace
}  // namespace exports::testing
