// The whole logger as one position of a station, on a broker in the test's
// memory; the test plays the other positions by publishing what they would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "e2e/logger_fixture.h"
#include "harness/file_faults.h"
#include "harness/wait_until.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/logbook_fixture.h"
#include "platform/format.h"
#include "platform/keyboard.h"
#include "platform/sockets.h"
#include "refdata/notebook.h"
#include "shared_station/fake_broker.h"
#include "shared_station/station_journal.h"
#include "shared_station/station_messages.h"
#include "shared_station/station_options.h"
#include "web/http_client.h"
#include "web/web_options.h"

namespace shared_station::testing {
namespace {

namespace keys = harness::keys;
using core::testing::Bytes;
using core::testing::Contact;

// The broker outlives the logger: it is a base, and the logger's machine
// (in the other base) ends before it is destroyed.
struct BrokerHolder {
  FakeBroker broker;
};

class LoggerStationTest : public BrokerHolder, public e2e::LoggerTest {
 protected:
  LoggerStationTest() {
    ConfiguredStation = {};
    ConfiguredStation.enabled = true;
    ConfiguredStation.broker.host = "hill";
    ConfiguredStation.broker.port = 1883;
    ConfiguredStation.position = "432";
    MakeLink = [this](const BrokerSettings&, const std::string& clientId) { return broker.MakeLink(clientId); };
  }
  ~LoggerStationTest() override {
    ConfiguredStation = {};
    MakeLink = nullptr;
  }

  void StartOn(int band) {
    WriteContest("TEST", band);
    WriteDefaultSetup();
    Start();
  }
  // The other positions.
  void Publish(const StationMessage& message) {
    broker.Publish(TopicOf("TEST", message), message.payload);
    Idle();
  }
  // As a position does: the contact, then how many it has.
  void OtherLogs(const std::string& position, int band, int number, std::string_view call, std::string_view loc,
                 int16_t points) {
    StationMessage record = RecordMessage(position, band, number, Contact(number, call, "SSB", loc, points));
    broker.Publish(TopicOf("TEST", record), record.payload);
    uint16_t& count = othersCounts[position][static_cast<std::size_t>(band)];
    count = std::max(count, static_cast<uint16_t>(number));
    Publish(ManifestMessage(position, othersCounts[position]));
  }
  static refdata::NotebookRecord Note(std::string_view call, std::string_view loc, std::string_view remarks) {
    refdata::NotebookRecord note{};
    note.NbCall = call;
    note.NbLoc = loc;
    note.NbRemarks = remarks;
    return note;
  }
  std::map<std::string, BandCounts> othersCounts;

  std::string RetainedRecord(int band, int number) {
    auto retained = broker.Retained();
    auto found = retained.find("zentclog/TEST/rec/" + std::string(core::BandTable[band].Label) + "/432/" +
                               std::to_string(number));
    return found == retained.end() ? std::string() : found->second;
  }
};

TEST_F(LoggerStationTest, AContactAtAnotherPositionIsADuplicateHereOnTheSameBand) {
  StartOn(2);
  OtherLogs("144", 2, 1, "SM5ABC", "JO89XI", 300);
  OtherLogs("144", 3, 1, "DL1ABC", "JO62QM", 800);  // another band: no business of this check
  Type("SM5ABC/P");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Cells(1, 19, 46), "    1 144       1200 SM5ABC 57  001 JO89XI SSB");
  EXPECT_EQ(harness::AttributeAt(7, 19), 0x1C) << "a duplicate: light red";
  EXPECT_EQ(harness::AttributeAt(9, 10), 0x2C) << "the call painted red";
  Press(keys::Enter, 2);
  Type("7");
  Press(keys::Enter);
  Type("JO89XJ");
  Press(keys::Enter);
  Idle();
  core::QsoRecord stored;
  std::string file = machine.ReadFile("TEST.144");
  ASSERT_EQ(file.size(), sizeof stored);
  std::memcpy(static_cast<void*>(&stored), file.data(), sizeof stored);
  EXPECT_EQ(stored.Points.Get(), 0) << "a duplicate scores nothing";
  EXPECT_EQ(RetainedRecord(2, 1), file) << "the station has what the band log has";

  // Partial matches count too: another call with the typed text in it.
  OtherLogs("144", 2, 2, "OK1KIR", "JO70FD", 500);
  Type("K1K");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Cells(1, 19, 30), "    2 144       1200 OK1KIR 57");
  EXPECT_EQ(harness::AttributeAt(7, 19), 0x1F) << "a partial match: white";
}

TEST_F(LoggerStationTest, CtrlBShowsTheContactOfThe144PositionAtThe432Position) {
  StartOn(3);
  OtherLogs("144", 2, 1, "SM5ABC", "JO89XI", 300);
  Type("SM5ABC");
  Press(keys::Ctrl('b'));
  Idle();
  // Under 144 the mark; blocks under the bands no position used, 432
  // among them (this position has not logged there yet).
  std::string blocks(5, '\xDB');
  EXPECT_EQ(Cells(4, 24, 26), blocks + "   ---   " + blocks + "  " + blocks);
  // Once the other position has a contact on 432 (not this call), the band counts as used.
  OtherLogs("144", 3, 1, "DL1ABC", "JO62QM", 800);
  Press(keys::Enter);  // the duplicate check clears the area
  Press(keys::Ctrl('b'));
  Idle();
  EXPECT_EQ(Cells(18, 24, 5), "     ");
}

TEST_F(LoggerStationTest, AContactReachesTheBrokerOnlyOnceItIsOnTheDisk) {
  StartOn(2);
  std::string fileAtPublication = "(not published)";
  broker.OnPublish([&](const FakeBroker::Publication& publication) {
    if (publication.topic == "zentclog/TEST/rec/144/432/1") fileAtPublication = machine.ReadFile("TEST.144");
  });
  LogContact("SM5ABC", "1", "JO89XI");
  broker.OnPublish(nullptr);
  EXPECT_EQ(fileAtPublication.size(), 58u);
  EXPECT_EQ(fileAtPublication, RetainedRecord(2, 1));
}

// A contact that cannot be stored (a full disk) waits on the screen, and
// the station hears of it only once it is in the band log file.
TEST_F(LoggerStationTest, AContactThatWaitsForTheDiskWaitsForTheStationToo) {
  StartOn(2);
  LogContact("DL1ABC", "1", "JO62QM");
  {
    harness::FileSizeLimit diskFull(58);
    LogContact("OH2XYZ", "2", "KP20LE");
    ASSERT_EQ(machine.ReadFile("TEST.144").size(), 58u);
    EXPECT_TRUE(RetainedRecord(2, 2).empty()) << "not on the disk: not sent";
  }
  LogContact("SM7ABC", "3", "JO65AA");
  std::string file = machine.ReadFile("TEST.144");
  ASSERT_EQ(file.size(), 3 * 58u);
  EXPECT_EQ(RetainedRecord(2, 2), file.substr(58, 58));
  EXPECT_EQ(RetainedRecord(2, 3), file.substr(116, 58));
}

TEST_F(LoggerStationTest, TheTitleBoxShowsThePositionAndTheStationScore) {
  StartOn(2);
  EXPECT_EQ(Cells(4, 2, 6), "432   ");
  EXPECT_EQ(Cells(49, 2, 10), "STN      0");
  OtherLogs("144", 2, 1, "SM5ABC", "JO89XI", 300);
  OtherLogs("1296", 4, 1, "SM5ABC", "JO89XI", 310);
  EXPECT_EQ(Cells(49, 2, 10), "STN    610") << "redrawn as the contacts arrive";
  LogContact("DL1ABC", "1", "JO62QM");
  int ownScore = std::stoi(Cells(72, 11, 7));  // this position's own score on the statistics panel
  EXPECT_GT(ownScore, 0);
  EXPECT_EQ(Cells(49, 2, 10), "STN" + platform::FormatInt(610 + ownScore, 7));
  EXPECT_EQ(Cells(11, 2, 10), "VHF / UHF ") << "the title itself is untouched";
}

TEST_F(LoggerStationTest, TheTitleBoxStaysWholeForAnyStationScore) {
  StartOn(2);
  // Another position's contacts of 32767 points and one of the rest.
  auto reach = [&](int score) {
    BandCounts counts{};
    int number = 0;
    for (int rest = score; rest > 0; rest -= 32767) {
      ++number;
      StationMessage record = RecordMessage(
          "1296", 4, number, Contact(number, "OK" + std::to_string(number) + "X", "SSB", "JO89XI", static_cast<int16_t>(std::min(rest, 32767))));
      broker.Publish(TopicOf("TEST", record), record.payload);
    }
    counts[4] = static_cast<uint16_t>(number);
    Publish(ManifestMessage("1296", counts));
  };
  for (auto [score, shown] : {std::pair{999'999, "STN 999999"}, {1'229'712, "STN  1229k"}, {9'999'999, "STN  9999k"},
                              {123'456'789, "STN   123M"}}) {
    reach(score);
    EXPECT_EQ(Cells(49, 2, 11), std::string(shown) + "\xBA") << score;
  }
  EXPECT_EQ(Cells(11, 2, 10), "VHF / UHF ") << "the title itself is untouched";
}

TEST_F(LoggerStationTest, WhileTheStationIsNotAllHereTheTitleSaysHowFarItIs) {
  StartOn(2);
  ASSERT_EQ(harness::AttributeAt(4, 2), 0x4E);
  BandCounts counts{};
  counts[2] = 4;
  Publish(ManifestMessage("144B", counts));  // as news: four contacts are on their way
  StationMessage first = RecordMessage("144B", 2, 1, Contact(1, "SM5ABC", "SSB", "JO89XI", 300));
  Publish(first);
  EXPECT_EQ(Cells(49, 2, 10), "SYNC   25%");
  EXPECT_EQ(harness::AttributeAt(4, 2), 0x47) << "not in step while contacts are missing";
  Type("DL1ABC");
  Press(keys::Enter);  // the duplicate check
  Idle();
  EXPECT_NE(Row(25).find("STATION SYNC 25%: THE CHECK MAY MISS CONTACTS"), std::string::npos) << Row(25);
  for (int number = 2; number <= 4; ++number) {
    Publish(RecordMessage("144B", 2, number, Contact(number, "OK" + std::to_string(number) + "X", "SSB", "JO89XI", 100)));
  }
  EXPECT_EQ(harness::AttributeAt(4, 2), 0x4E);
  EXPECT_EQ(Cells(49, 2, 10), "STN    600");
}

TEST_F(LoggerStationTest, ABrokerUserThatIsNotThePositionsNameIsNamed) {
  ConfiguredStation.broker.user = "station";
  ConfiguredStation.broker.password = "no-one-knows";
  StartOn(2);
  EXPECT_NE(Row(25).find("BROKER USER STATION IS NOT 432: AN ACL WOULD REFUSE IT"), std::string::npos) << Row(25);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row).find("no-one-knows"), std::string::npos) << row;
}

TEST_F(LoggerStationTest, LosingTheBrokerCostsOneNoticeAndNothingElse) {
  StartOn(2);
  broker.Down();
  Idle();
  EXPECT_NE(Row(25).find("BROKER LOST - LOGGING GOES ON"), std::string::npos) << Row(25);
  LogContact("SM5ABC", "1", "JO89XI");  // the distance line takes the bottom row
  broker.FailAttempts(5);
  Idle();
  EXPECT_EQ(Row(25).find("BROKER"), std::string::npos) << "no further notice: " << Row(25);
  EXPECT_TRUE(RetainedRecord(2, 1).empty());
  EXPECT_EQ(harness::AttributeAt(4, 2), 0x47) << "the position's name dims while alone";
  broker.Up();
  Idle();
  EXPECT_EQ(RetainedRecord(2, 1), machine.ReadFile("TEST.144"));
  std::string back = " BROKER BACK - STATION IN STEP";
  EXPECT_EQ(Cells(1, 25, 61), back + std::string(61 - back.size(), ' ')) << "nothing of the distance line beside it";
  EXPECT_EQ(harness::AttributeAt(4, 2), 0x4E);
}

TEST_F(LoggerStationTest, ASkedFor432AppearsAtThe432Position) {
  StartOn(2);
  Publish(SkedMessage("144", 1, Note("OK1KIR", "JO70FD", "432 AT 1215")));
  Publish(SkedMessage("144", 2, Note("SP2XYZ", "JO93AA", "1296 1230")));
  EXPECT_EQ(refdata::NotebookNext, 1) << "not on 432 yet: no sked here";
  Press(keys::AltDigit(3));
  Idle();
  EXPECT_NE(Row(25).find("SKED FROM 144: OK1KIR JO70FD 432 AT 1215"), std::string::npos) << Row(25);
  EXPECT_EQ(machine.ReadFile("TEST.NOT").size(), 44u) << "one note, saved";
  // Arriving while the position is on the band, it is there at once.
  Publish(SkedMessage("RX2", 1, Note("LY2X", "KO24AA", "SKED 432 1300")));
  EXPECT_EQ(machine.ReadFile("TEST.NOT").size(), 88u);
  // The same sked again (a reconnection) adds nothing.
  Publish(SkedMessage("RX2", 1, Note("LY2X", "KO24AA", "SKED 432 1300")));
  broker.Down();
  broker.Up();
  Idle();
  EXPECT_EQ(machine.ReadFile("TEST.NOT").size(), 88u);
  // The notes the station brought are not passed on as this position's own.
  auto retained = broker.Retained();
  EXPECT_FALSE(retained.contains("zentclog/TEST/sked/432/1"));
}

TEST_F(LoggerStationTest, ThePositionsOwnSkedsGoToTheStation) {
  StartOn(2);
  Press(keys::Alt('n'));
  Type("OK1KIR");
  Press(keys::Enter);
  Type("JO70FD");
  Press(keys::Enter);
  Type("1296 1215");
  Press(keys::Enter);
  Type("DL1ABC");
  Press(keys::Enter, 2);
  Type("CALLS AGAIN");
  Press(keys::Enter);
  Press(keys::Esc);
  Idle();
  auto retained = broker.Retained();
  ASSERT_TRUE(retained.contains("zentclog/TEST/sked/432/1"));
  EXPECT_EQ(shared_station::SkedBand(SkedOf(*ReadStationMessage("TEST", "zentclog/TEST/sked/432/1",
                                                     retained["zentclog/TEST/sked/432/1"]))),
            4);
  EXPECT_FALSE(retained.contains("zentclog/TEST/sked/432/2")) << "a note without a band is no sked";
}

TEST_F(LoggerStationTest, ADatabaseEntryLearnedElsewhereFillsTheLocatorHere) {
  StartOn(2);
  Publish(DatabaseMessage("144", refdata::CallLocEntry(std::string("OK1KIR  JO70FD") + '\x02')));
  Type("OK1KIR");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(Cells(42, 10, 6), "JO70FD");
  // And an entry learned here goes to the station.
  Press(keys::Enter, 2);
  Type("1");
  Press(keys::Space);  // on to the locator, to give another one
  Press(keys::Backspace, 6);
  Type("JO70FE");
  Press(keys::Enter);
  Idle();
  EXPECT_TRUE(broker.Retained().contains("zentclog/TEST/db/432/4F4B314B495220204A4F37304645"));
}

TEST_F(LoggerStationTest, SwitchingToABandAnotherPositionIsOnNamesIt) {
  StartOn(2);
  Publish(PositionStateMessage("1296", {4, 2, true, 99}));
  Publish(PositionStateMessage("1296B", {4, 1, false, 98}));  // off line
  Press(keys::AltDigit(4));
  Idle();
  EXPECT_NE(Row(25).find("ALSO ON 1296: 1296 "), std::string::npos) << Row(25);
  auto state = PositionStateOf(*ReadStationMessage("TEST", "zentclog/TEST/pos/432",
                                                   broker.Retained()["zentclog/TEST/pos/432"]));
  EXPECT_EQ(state.band, 4) << "the others learn this position's band";
  // A position that comes to this band is named too.
  Publish(PositionStateMessage("RX2", {4, 1, true, 97}));
  EXPECT_NE(Row(25).find("RX2 NOW ON 1296 TOO"), std::string::npos) << Row(25);
}

TEST_F(LoggerStationTest, WithoutTheBrokerThePositionStillKnowsWhatItReceivedBefore) {
  machine.WriteFile("TEST.STN",
                    JournalEntry(RecordMessage("144", 2, 1, Contact(1, "SM5ABC", "SSB", "JO89XI", 300))));
  broker.Down();
  StartOn(2);
  EXPECT_NE(Row(25).find("NO BROKER AT HILL:1883"), std::string::npos) << Row(25);
  EXPECT_EQ(Cells(49, 2, 10), "STN    300");
  Type("SM5ABC");
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(harness::AttributeAt(7, 19), 0x1C) << "still a duplicate";
}

TEST_F(LoggerStationTest, TheExportsHoldTheWholeStation) {
  StartOn(2);
  OtherLogs("144", 2, 1, "SM5ABC", "JO89XI", 300);
  LogContact("DL1ABC", "1", "JO62QM");
  LogContact("SM5ABC", "2", "JO89XI");  // a duplicate here, scored 0 by this position
  Type("ADIF");
  Press(keys::Enter);
  Idle();
  std::string adi = machine.ReadFile("TEST.ADI");
  std::size_t first = adi.find("<call:6>SM5ABC");
  std::size_t second = adi.find("<call:6>DL1ABC");
  std::size_t third = adi.find("<call:6>SM5ABC", first + 1);
  EXPECT_TRUE(first < second && second < third && third != std::string::npos) << "in time order, each once:\n" << adi;
  Type("EDI");
  Press(keys::Enter);
  Idle();
  std::string edi = machine.ReadFile("TEST_144.EDI");
  EXPECT_NE(edi.find("[QSORecords;3]"), std::string::npos) << edi;
  EXPECT_NE(edi.find("CQSOs=2;1"), std::string::npos) << "two counted, one duplicate: " << edi;
}

// The rig's frequencies of NAME.FRQ belong to this position's own contacts,
// by their number in its band log: another position's contact, even one
// before them in the station's log, keeps the band's frequency.
TEST_F(LoggerStationTest, TheRigsFrequenciesGoWithTheOwnContactsOnly) {
  StartOn(2);
  OtherLogs("144", 2, 1, "SM5ABC", "JO89XI", 300);
  LogContact("DL1ABC", "1", "JO62QM");
  LogContact("OK1KIR", "2", "JO70FD");
  machine.WriteFile("TEST.FRQ", "144 1 144310000\r\n144 2 144320000\r\n");
  Type("ADIF");
  Press(keys::Enter);
  Idle();
  std::string adi = machine.ReadFile("TEST.ADI");
  auto freqOf = [&adi](const std::string& call) {
    std::size_t record = adi.find("<call:6>" + call);
    if (record == std::string::npos) return std::string("no record");
    std::size_t freq = adi.find("<freq:", record);
    return adi.substr(freq, adi.find(' ', freq) - freq);
  };
  EXPECT_EQ(freqOf("SM5ABC"), "<freq:9>00144.250") << "the band's SSB frequency:\n" << adi;
  EXPECT_EQ(freqOf("DL1ABC"), "<freq:9>00144.310") << adi;
  EXPECT_EQ(freqOf("OK1KIR"), "<freq:9>00144.320") << adi;
}

// The printed log is the station's, but the band log file stays the
// position's own whatever ends the program in the middle of the printing.
TEST_F(LoggerStationTest, AnEndDuringThePrintingNeverWritesTheStationsLogAsTheOwn) {
  StartOn(2);
  OtherLogs("144", 2, 1, "SM5ABC", "JO89XI", 300);
  LogContact("DL1ABC", "1", "JO62QM");
  std::string own = machine.ReadFile("TEST.144");
  ASSERT_EQ(own.size(), 58u);
  Type("PRINTLOG");
  Press(keys::Enter);
  Idle();
  EXPECT_NE(Row(7).find("CONTEST  LOG  PRINTING"), std::string::npos) << Row(7);
  platform::RequestTermination();  // SIGTERM in the dialog: saved as a quit saves
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ReadFile("TEST.144"), own);
}

TEST_F(LoggerStationTest, ThePrintedLogAndReportHoldTheWholeStation) {
  StartOn(2);
  OtherLogs("144", 2, 1, "SM5ABC", "JO89XI", 300);
  LogContact("DL1ABC", "1", "JO62QM");
  Type("PRINTLOG");
  Press(keys::Enter);
  for (const char* field : {"TEST", "", "", "", "", ""}) {
    Type(field);
    Press(keys::Enter);
  }
  Type("30");
  Press(keys::Enter);
  Idle();
  std::string printed = machine.ReadFile("TEST.2M");
  EXPECT_NE(printed.find("SM5ABC"), std::string::npos);
  EXPECT_NE(printed.find("DL1ABC"), std::string::npos);
  EXPECT_NE(machine.ReadFile("TEST.RE2").find("TOTAL QSO       -    2"), std::string::npos);
  // And the entry line is this position's again.
  EXPECT_EQ(Cells(9, 10, 6), "DL1ABC");
  Quit();
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u);
}

// A printed log that cannot be written leaves the own log in memory too: the
// next contact is the position's second, stored at its place in the own file.
TEST_F(LoggerStationTest, APrintedLogThatCannotBeWrittenGivesTheOwnLogBack) {
  StartOn(2);
  OtherLogs("144", 2, 1, "SM5ABC", "JO89XI", 300);
  LogContact("DL1ABC", "1", "JO62QM");
  std::filesystem::create_directory(machine.PathOf("TEST.2M"));  // no file can be made there
  Type("PRINTLOG");
  Press(keys::Enter);
  for (const char* field : {"TEST", "", "", "", "", "", "30"}) {
    Type(field);
    Press(keys::Enter);
  }
  Idle();
  EXPECT_NE(Row(25).find("Not written"), std::string::npos) << Row(25);
  LogContact("OK1KIR", "2", "JO70FD");
  std::string own = machine.ReadFile("TEST.144");
  ASSERT_EQ(own.size(), 2 * 58u);
  EXPECT_NE(own.find("DL1ABC"), std::string::npos);
  EXPECT_NE(own.find("OK1KIR"), std::string::npos);
  EXPECT_EQ(own.find("SM5ABC"), std::string::npos) << "nothing of the other position's in the own file";
}

// The station page (--web) of this position follows the other positions'
// contacts as they arrive, merged into the station's log with the position
// that logged each.
TEST_F(LoggerStationTest, TheOtherPositionsContactsReachTheStationPage) {
  std::string error;
  int fd = platform::ListenTcp({"127.0.0.1", 0}, error);
  ASSERT_GE(fd, 0) << error;
  int port = platform::LocalPort(fd);
  web::ConfiguredWeb = {true, {"127.0.0.1", port}, "", fd};
  auto dataHas = [port](const std::string& text) {
    return harness::WaitUntil([&] { return web::testing::Get(port, "/data.json").body.find(text) != std::string::npos; });
  };
  StartOn(2);
  LogContact("OH1AB", "12", "KP20LE");
  EXPECT_TRUE(dataHas("\"position\":\"432\""));
  OtherLogs("144", 2, 1, "ES2AB", "KO29HK", 377);
  OtherLogs("144", 2, 2, "OH1AB", "KP20LE", 402);
  // No key: the news wakes the entry line, which hands it to the page.
  EXPECT_TRUE(dataHas("\"band\":\"144\",\"name\":\"144\",\"lines\":3,\"valid\":2,\"duplicates\":1"));
  EXPECT_TRUE(dataHas("\"positions\":[{\"name\":\"144\",\"lines\":2},{\"name\":\"432\",\"lines\":1}]"));
  EXPECT_TRUE(dataHas("\"call\":\"ES2AB\",\"locator\":\"KO29HK\",\"points\":"));
  web::ConfiguredWeb = {};
}

}  // namespace
}  // namespace shared_station::testing
