#include "shared_station/station_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "logbook/logbook_fixture.h"

namespace shared_station::testing {
namespace {

using core::testing::Contact;

refdata::NotebookRecord Note(std::string_view call, std::string_view loc, std::string_view remarks) {
  refdata::NotebookRecord note{};
  note.NbCall = call;
  note.NbLoc = loc;
  note.NbRemarks = remarks;
  return note;
}

std::optional<StationMessage> Read(const StationMessage& message) {
  return ReadStationMessage("TEST", TopicOf("TEST", message), message.payload);
}

TEST(StationMessages, EveryKindComesBackAsItWasSent) {
  refdata::CallLocEntry entry(std::string("SM5ABC  JO89XI") + '\x06');
  StationMessage messages[] = {
      RecordMessage("432A", 4, 17, Contact(17, "DL1ABC/P", "CW ", "JO62QM", 812)),
      DatabaseMessage("144", entry),
      SkedMessage("RX2", 12, Note("OK1KIR", "JO70FD", "432 AT 1215")),
      PositionStateMessage("144", {3, 2, true, 0x1122334455667788u}),
      ManifestMessage("144", {0, 0, 2000, 17, 0, 0, 0, 0, 1}),
      SyncMessage("144", 42),
  };
  for (const StationMessage& message : messages) {
    SCOPED_TRACE(TopicOf("TEST", message));
    std::optional<StationMessage> read = Read(message);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, message);
  }
  EXPECT_EQ(TopicOf("TEST", messages[0]), "zentclog/TEST/rec/1G2/432A/17");
  EXPECT_EQ(TopicOf("TEST", messages[1]), "zentclog/TEST/db/144/534D3541424320204A4F38395849");
  EXPECT_EQ(RecordOf(*Read(messages[0])).Call.View(), "DL1ABC/P");
  EXPECT_EQ(PositionStateOf(*Read(messages[3])), (PositionState{3, 2, true, 0x1122334455667788u}));
  EXPECT_EQ(BandCountsOf(*Read(messages[4]))[2], 2000);
}

// Whatever arrives that is not exactly a message of the station is dropped,
// before its names or numbers are used for anything.
TEST(StationMessages, MalformedTopicsAndPayloadsAreDropped) {
  std::string record = RecordMessage("144", 2, 5, Contact(5, "SM5ABC", "SSB", "JO89XI", 10)).payload;
  core::QsoRecord longCall = Contact(5, "SM5ABC", "SSB", "JO89XI", 10);
  longCall.Call.length = 15;
  std::string longCallPayload = RecordMessage("144", 2, 5, longCall).payload;
  std::string entry = std::string("SM5ABC  JO89XI") + '\x06';
  std::string note = SkedMessage("144", 1, Note("SM5ABC", "JO89XI", "432")).payload;
  std::string noteWithBell = SkedMessage("144", 1, Note("SM5\aBC", "JO89XI", "432")).payload;
  std::string state = PositionStateMessage("144", {2, 1, true, 7}).payload;
  std::string badBand = state;
  badBand[1] = 9;

  struct Case {
    const char* what;
    std::string topic;
    std::string payload;
  } cases[] = {
      {"another contest", "zentclog/OTHER/rec/144/144/5", record},
      {"another program", "zenlog/TEST/rec/144/144/5", record},
      {"unknown kind", "zentclog/TEST/qso/144/144/5", record},
      {"unknown band", "zentclog/TEST/rec/145/144/5", record},
      {"band as an index", "zentclog/TEST/rec/2/144/5", record},
      {"lower-case position", "zentclog/TEST/rec/144/rx2/5", record},
      {"position too long", "zentclog/TEST/rec/144/ABCDEFG/5", record},
      {"position as a path", "zentclog/TEST/rec/144/../5", record},
      {"empty position", "zentclog/TEST/rec/144//5", record},
      {"number 0", "zentclog/TEST/rec/144/144/0", record},
      {"number with a leading zero", "zentclog/TEST/rec/144/144/05", record},
      {"number too big", "zentclog/TEST/rec/144/144/10000", record},
      {"number not the record's", "zentclog/TEST/rec/144/144/6", record},
      {"a level more", "zentclog/TEST/rec/144/144/5/x", record},
      {"record cut short", "zentclog/TEST/rec/144/144/5", record.substr(0, 57)},
      {"record too long", "zentclog/TEST/rec/144/144/5", record + "x"},
      {"a length byte beyond its field", "zentclog/TEST/rec/144/144/5", longCallPayload},
      {"empty payload (a deleted retained message)", "zentclog/TEST/rec/144/144/5", ""},
      {"oversize payload", "zentclog/TEST/pos/144", std::string(65, '\x01')},
      {"database key not the entry's", "zentclog/TEST/db/144/534D3541424320204A4F38395848", entry},
      {"database entry with a bad locator", "zentclog/TEST/db/144/534D3541424320204A4F38395A49",
       std::string("SM5ABC  JO89ZI") + '\x06'},
      {"database entry with a line end", "zentclog/TEST/db/144/534D35410D4320204A4F38395849",
       std::string("SM5A\rC  JO89XI") + '\x06'},
      {"sked with a control character", "zentclog/TEST/sked/144/1", noteWithBell},
      {"sked number 1000", "zentclog/TEST/sked/144/1000", note},
      {"state of band 9", "zentclog/TEST/pos/144", badBand},
      {"state cut short", "zentclog/TEST/pos/144", state.substr(0, 11)},
      {"sync that is not a number", "zentclog/TEST/sync/144", "12a"},
      {"topic too long", "zentclog/TEST/pos/144" + std::string(100, 'x'), state},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ReadStationMessage("TEST", c.topic, c.payload)) << c.what;
  }
}

TEST(StationMessages, TheBandOfASkedIsTheFirstWordThatNamesOne) {
  struct Case {
    const char* remarks;
    int band;
  } cases[] = {
      {"432 AT 1215", 3},  {"SKED 1296 1300", 4}, {"10G 1400", 8},    {"10368MHZ", 8},  {"1G2", 4},
      {"AT 12 144", 2},    {"at 1215 on 50", 1},  {"5668 then 3400", 7}, {"1215 ON 433", 0}, {"", 0},
      {"QRV 12-14", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SkedBand(Note("SM5ABC", "JO89XI", c.remarks)), c.band) << c.remarks;
}

}  // namespace
}  // namespace shared_station::testing
