// The station on the broker in the test's memory, with this thread as its
// foreground: what the network side queues is applied when the test runs
// the foreground events.
#include "shared_station/station.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/threads.h"
#include "harness/wait_until.h"
#include "logbook/logbook_fixture.h"
#include "platform/foreground_events.h"
#include "shared_station/fake_broker.h"
#include "shared_station/station_journal.h"

namespace shared_station::testing {
namespace {

using core::testing::Contact;

// Keeps what the station reports as counters and short strings, so a test can compare whole
// sequences with one EXPECT_EQ.
struct Heard : StationListener {
  int changes = 0, lost = 0, back = 0;
  std::vector<std::string> problems, incomplete, moves;
  std::vector<StationMessage> skeds;
  std::vector<std::string> entries;
  void StationChanged() override { ++changes; }
  void BrokerLost(bool, bool, const std::string&) override { ++lost; }
  void BrokerBack() override { ++back; }
  void SkedReceived(const StationMessage& sked) override { skeds.push_back(sked); }
  void DatabaseEntryReceived(const refdata::CallLocEntry& entry) override { entries.push_back(entry.Str()); }
  // Written as position@band with the band's number, and " off" when the new state is off line:
  // band 3 off line gives "144@3 off". The state before the move is not recorded.
  void PositionMoved(const std::string& position, const PositionState&, const PositionState& now) override {
    moves.push_back(position + "@" + std::to_string(now.band) + (now.online ? "" : " off"));
  }
  // Position, band, then held/announced: two of five contacts of 432 on band 3 read "432 3 2/5".
  void StationIncomplete(const std::string& position, int band, int held, int announced) override {
    incomplete.push_back(position + " " + std::to_string(band) + " " + std::to_string(held) + "/" +
                         std::to_string(announced));
  }
  void Problem(const std::string& text) override { problems.push_back(text); }
};

class StationTest : public core::testing::LogbookTest {
 protected:
  // The client name given to the link is what tells this station's publications from others in
  // broker.Publications(). The listener is called until the station is gone, so declare it before
  // the station.
  std::unique_ptr<Station> Make(std::string position, Heard& listener) {
    return std::make_unique<Station>("TEST", position, broker.MakeLink("zc-TEST-" + position), &listener);
  }
  // Runs passes until one finds nothing to do, because an event handled in one pass can queue
  // another. Expectations placed before this call would see the state from before the messages.
  static void Foreground() {
    while (platform::RunForegroundEvents() > 0) {
    }
  }
  // Another position publishes a contact (and what it has on the band).
  void OtherLogs(const std::string& position, int band, int number, std::string_view call, int16_t points = 100) {
    // Publishes straight to the broker, with no Station behind the position. The topic carries
    // band, position and number, so a second call with the same three replaces the retained
    // contact, which is how the tests make an edit.
    StationMessage message = RecordMessage(position, band, number, Contact(number, call, "CW ", "JO89XI", points));
    broker.Publish(TopicOf("TEST", message), message.payload);
  }
  // Fills in one band and leaves the others at zero. It says only how many contacts there are; the
  // contacts themselves come from OtherLogs, before or after.
  void OtherAnnounces(const std::string& position, int band, uint16_t count) {
    BandCounts counts{};
    counts[static_cast<std::size_t>(band)] = count;
    StationMessage message = ManifestMessage(position, counts);
    broker.Publish(TopicOf("TEST", message), message.payload);
  }
  // Only the topic of the message is used for the lookup, so callers that want to read a state or
  // a count may pass one with empty contents. "(none)" tells a topic that is not retained from one
  // with an empty payload.
  std::string Retained(const StationMessage& message) {
    auto retained = broker.Retained();
    auto found = retained.find(TopicOf("TEST", message));
    return found == retained.end() ? "(none)" : found->second;
  }
  // Counts publications, not contacts held: repeats of one contact count again, and so do those
  // the test publishes itself.
  int PublishedRecords() {
    int count = 0;
    for (const auto& publication : broker.Publications()) count += publication.topic.find("/rec/") != std::string::npos;
    return count;
  }

  // As fixture members, the broker and the listener outlive the stations, which are locals of the
  // test bodies.
  FakeBroker broker;
  Heard heard;
};

// The broker starts with contact 1 as the log has it, contact 2 with another call and no contact
// 3, so exactly two records have to go out.
TEST_F(StationTest, AfterConnectingThePositionGivesTheBrokerWhatItLacksAndOnlyThat) {
  std::vector<core::QsoRecord> own = {Contact(1, "SM5ABC", "CW ", "JO89XI", 10), Contact(2, "DL1ABC", "CW ", "JO62QM", 20),
                                      Contact(3, "OK1KIR", "CW ", "JO70FD", 30)};
  StationMessage stale = RecordMessage("144", 2, 2, Contact(2, "DL1ABD", "CW ", "JO62QM", 20));
  broker.Publish(TopicOf("TEST", RecordMessage("144", 2, 1, own[0])), RecordMessage("144", 2, 1, own[0]).payload);
  broker.Publish(TopicOf("TEST", stale), stale.payload);
  // The two records published above are counted already; taking them off leaves what the station
  // sent.
  int before = PublishedRecords();

  auto station = Make("144", heard);
  // Given before Start, so the station knows its own log when it learns what the broker holds.
  station->SetOwnContacts(2, own);
  station->Start(2, 2);
  Foreground();
  EXPECT_TRUE(station->InStep());
  EXPECT_EQ(PublishedRecords() - before, 2) << "contact 1 was there already";
  for (int i = 1; i <= 3; ++i) {
    StationMessage message = RecordMessage("144", 2, i, own[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(Retained(message), message.payload) << "contact " << i;
  }
  // Its own contacts on the broker are never another position's.
  EXPECT_TRUE(station->ContactsOnBand(2).empty());
  // The empty state serves only to find the topic; the payload decoded here is the one the station
  // published, with band and mode as given to Start.
  PositionState state =
      PositionStateOf(*ReadStationMessage("TEST", "zentclog/TEST/pos/144", Retained(PositionStateMessage("144", {}))));
  EXPECT_EQ(state.band, 2);
  EXPECT_EQ(state.mode, 2);
  EXPECT_TRUE(state.online);
}

TEST_F(StationTest, ContactsStoredWhileTheBrokerIsAwayGoOutWhenItIsBack) {
  auto station = Make("144", heard);
  station->Start(2, 1);
  Foreground();
  // With the broker connected, a stored contact is published without waiting for another sync: one
  // record so far.
  station->OwnContactStored(2, 1, Contact(1, "SM5ABC", "SSB", "JO89XI", 10));
  EXPECT_EQ(PublishedRecords(), 1);

  broker.Down();
  Foreground();
  station->OwnContactStored(2, 2, Contact(2, "DL1ABC", "SSB", "JO62QM", 20));
  // The failed attempts belong to the same loss, so the listener hears of one loss and one return,
  // not of each attempt.
  broker.FailAttempts(3);  // still one notice
  broker.Up();
  Foreground();
  EXPECT_EQ(heard.lost, 1);
  EXPECT_EQ(heard.back, 1);
  StationMessage second = RecordMessage("144", 2, 2, Contact(2, "DL1ABC", "SSB", "JO62QM", 20));
  EXPECT_EQ(Retained(second), second.payload);
  // Index 2 is the band. The count takes in both contacts, the one sent at once and the one stored
  // during the loss.
  EXPECT_EQ(BandCountsOf(*ReadStationMessage("TEST", "zentclog/TEST/count/144",
                                             Retained(ManifestMessage("144", {}))))[2],
            2);

  // A broker restarted without its data gets the position's whole log again.
  broker.Forget();
  // The data is dropped before the connection, so on its return the station finds an empty broker
  // and must send contact 2 again although it had been delivered once.
  broker.Down();
  broker.Up();
  Foreground();
  EXPECT_EQ(Retained(second), second.payload);
  EXPECT_EQ(heard.lost, 2);
}

TEST_F(StationTest, OtherPositionsContactsAreKeptAndScoredOnceForTheStation) {
  auto station = Make("144", heard);
  station->SetOwnContacts(2, {Contact(1, "SM5ABC", "CW ", "JO89XI", 300)});
  station->Start(2, 2);
  OtherLogs("144B", 2, 1, "SM5ABC/P", 310);  // later stamp? equal: by position, 144 first
  OtherLogs("144B", 2, 2, "DL1ABC", 200);
  OtherLogs("432", 3, 1, "SM5ABC", 400);     // another band: no duplicate
  Foreground();
  ASSERT_EQ(station->ContactsOnBand(2).size(), 2u);
  EXPECT_EQ(station->ContactsOnBand(2)[0]->record.Call.View(), "SM5ABC/P");
  // The key drops the /P, and this makes SM5ABC/P a duplicate of the SM5ABC that 144 logged on the
  // same band.
  EXPECT_EQ(station->ContactsOnBand(2)[0]->callKey, "SM5ABC");
  // The own SM5ABC scores 300, its duplicate from 144B 0 instead of 310, DL1ABC 200, and SM5ABC on
  // band 3 its full 400: 900 in all.
  EXPECT_EQ(station->StationScore(), 300 + 0 + 200 + 400);
  EXPECT_GT(heard.changes, 0);
  // An edit replaces what it edits.
  OtherLogs("144B", 2, 2, "DL1ABC", 250);
  Foreground();
  // Still three remote contacts, as number 2 of 144B was replaced and not added; the score moves
  // by the difference, from 900 to 950.
  EXPECT_EQ(station->RemoteContactCount(), 3u);
  EXPECT_EQ(station->StationScore(), 300 + 250 + 400);
  // Contacts that arrive together reach the screen (which scores the
  // station again) as one change.
  int changes = heard.changes;
  // Both are published before the foreground runs, and that single run is what lets them count as
  // one change.
  OtherLogs("144B", 2, 3, "OK1KIR", 50);
  OtherLogs("432", 3, 2, "LY2X", 60);
  Foreground();
  EXPECT_EQ(heard.changes - changes, 1);
  EXPECT_EQ(station->StationScore(), 300 + 250 + 50 + 400 + 60);
}

// One message for each way to be wrong: a position that is no name, a number in the topic that
// differs from the record's, a payload cut short and one that is too long. Each must be counted as
// dropped and leave no contact behind.
TEST_F(StationTest, MalformedMessagesChangeNothing) {
  auto station = Make("144", heard);
  station->Start(2, 1);
  StationMessage good = RecordMessage("432", 2, 1, Contact(1, "SM5ABC", "CW ", "JO89XI", 10));
  broker.Publish("zentclog/TEST/rec/144/../1", good.payload);
  broker.Publish("zentclog/TEST/rec/144/432/2", good.payload);
  broker.Publish("zentclog/TEST/rec/144/432/1", good.payload.substr(0, 40));
  broker.Publish("zentclog/TEST/rec/144/432/1", good.payload + std::string(2000, 'x'));
  Foreground();
  EXPECT_EQ(station->RemoteContactCount(), 0u);
  EXPECT_EQ(station->DroppedMessages(), 4u);
  std::string journal = machine.ReadFile("TEST.STN");
  EXPECT_TRUE(journal.empty());
}

TEST_F(StationTest, WhatArrivedIsThereAtTheNextStartWithoutTheBroker) {
  {
    // The block ends the first station before a second one reads the same file.
    auto station = Make("144", heard);
    station->Start(2, 1);
    EXPECT_TRUE(harness::WaitUntil([] { return harness::ThreadNames().count("journal") == 1; }))
        << "the writer of TEST.STN, by name";
    OtherLogs("432", 3, 1, "SM5ABC");
    OtherLogs("432", 3, 2, "DL1ABC");
    OtherLogs("432", 3, 2, "DL1ABD");  // edited
    StationMessage entry = DatabaseMessage("432", refdata::CallLocEntry(std::string("SM5ABC  JO89XI") + '\x04'));
    broker.Publish(TopicOf("TEST", entry), entry.payload);
    Foreground();
    EXPECT_EQ(heard.entries.size(), 1u);
    // Close joins the journal's thread, so the file is complete when its size is checked below.
    station->Close(std::chrono::milliseconds(100));
    EXPECT_EQ(harness::ThreadNames().count("journal"), 0u) << "joined";
  }
  // Two contacts, the edit and the database entry. The journal appends an edit as an entry of its
  // own, so four entries load as two contacts and one database entry.
  EXPECT_EQ(machine.ReadFile("TEST.STN").size(), 4 * JournalEntrySize);
  // With the broker down before the second station exists, everything that station holds must come
  // from the file.
  broker.Down();
  Heard later;
  auto station = Make("144", later);
  // Loaded before Start, so the contacts are there even though no connection follows.
  station->LoadJournal();
  station->Start(2, 1);
  Foreground();
  EXPECT_EQ(later.lost, 1);
  ASSERT_EQ(station->ContactsOnBand(3).size(), 2u);
  // The later entry for number 2 wins over the earlier DL1ABC, so the order of entries in the file
  // matters.
  EXPECT_EQ(station->ContactsOnBand(3)[1]->record.Call.View(), "DL1ABD");
  ASSERT_EQ(station->DatabaseEntries().size(), 1u);
  EXPECT_TRUE(later.entries.empty()) << "entries from the file are the caller's to apply";
}

TEST_F(StationTest, AFloodCutShortIsNoticed) {
  // The letters run from B to F, giving five different calls, SM5ABB to SM5ABF.
  for (int i = 1; i <= 5; ++i) OtherLogs("432", 3, i, "SM5AB" + std::string(1, static_cast<char>('A' + i)));
  OtherAnnounces("432", 3, 5);
  broker.LimitFlood(3);
  auto station = Make("144", heard);
  station->Start(2, 1);
  Foreground();
  EXPECT_FALSE(station->InStep()) << "the station is not all here";
  // The station got the count and two of the five contacts: 2 * 100 / 5 = 40.
  EXPECT_EQ(station->SyncPercent(), 40);
  EXPECT_FALSE(station->HoldsAllAnnounced());
  ASSERT_EQ(heard.incomplete.size(), 1u);
  EXPECT_EQ(heard.incomplete[0], "432 3 2/5");
}

// The count goes out as news before the contacts of a sync, and last to be
// kept: the broker holds it only with every contact it counts.
TEST_F(StationTest, ASyncSendsItsCountFirstAsNewsAndLastToBeKept) {
  auto station = Make("144", heard);
  station->SetOwnContacts(2, {Contact(1, "SM5ABC", "CW ", "JO89XI", 10), Contact(2, "DL1ABC", "CW ", "JO62QM", 20)});
  station->Start(2, 2);
  Foreground();
  std::vector<std::string> sent;
  for (const auto& publication : broker.Publications()) {
    // Keeps only what this station sent, and leaves out its /sync/ messages, which are not part of
    // the order checked here.
    if (publication.client != "zc-TEST-144" || publication.topic.find("/sync/") != std::string::npos) continue;
    // " news" marks a message sent without the retain flag, which the broker passes on but does
    // not keep. It is all that tells the first count from the last, as both use the same topic.
    sent.push_back(publication.topic.substr(std::string("zentclog/TEST/").size()) + (publication.retain ? "" : " news"));
  }
  EXPECT_EQ(sent, (std::vector<std::string>{"count/144 news", "pos/144", "rec/144/144/1", "rec/144/144/2", "count/144"}));
}

// Follows one station from alone, through a contact without a count, a count with contacts
// outstanding and the full set, to a broker that lost its data. SyncPercent has a value only while
// announced contacts are outstanding.
TEST_F(StationTest, InStepMeansEveryContactOfEveryPositionThatSaidHowMany) {
  auto station = Make("144", heard);
  station->Start(2, 1);
  Foreground();
  EXPECT_TRUE(station->InStep()) << "alone on the broker";
  EXPECT_EQ(station->SyncPercent(), std::nullopt);

  OtherLogs("432", 3, 1, "SM5ABC");
  Foreground();
  EXPECT_FALSE(station->InStep()) << "a contact before its position's count";
  int changes = heard.changes;
  OtherAnnounces("432", 3, 4);
  Foreground();
  EXPECT_FALSE(station->InStep());
  // One contact held of four announced is 25 percent; three of four give 75 below.
  EXPECT_EQ(station->SyncPercent(), 25);
  EXPECT_GT(heard.changes, changes) << "the screen hears of the count";
  EXPECT_TRUE(heard.incomplete.empty()) << "a count that came as news has its contacts on their way";
  OtherLogs("432", 3, 2, "DL1ABC");
  OtherLogs("432", 3, 3, "OK1KIR");
  Foreground();
  EXPECT_EQ(station->SyncPercent(), 75);
  changes = heard.changes;
  OtherLogs("432", 3, 4, "LY2X");
  Foreground();
  EXPECT_TRUE(station->InStep());
  EXPECT_EQ(station->SyncPercent(), std::nullopt);
  EXPECT_GT(heard.changes, changes);

  // A broker that lost everything: what the position holds is still the
  // whole station, and it says so when the broker is back.
  broker.Forget();
  // Without a connection the station is not in step even though it still holds all four contacts.
  broker.Down();
  Foreground();
  EXPECT_FALSE(station->InStep());
  EXPECT_EQ(station->SyncPercent(), std::nullopt) << "alone, not syncing";
  broker.Up();
  Foreground();
  // The empty broker announces nothing, yet the four contacts held still match the count heard
  // earlier, so the station is in step at once.
  EXPECT_TRUE(station->InStep());
  EXPECT_EQ(heard.back, 1);
}

// Another client with the station's password (a broker without the
// station's access control) changes what the position published.
TEST_F(StationTest, WhatAnotherClientChangesOfThePositionsOwnGoesOutAgain) {
  std::vector<core::QsoRecord> own = {Contact(1, "SM5ABC", "CW ", "JO89XI", 10), Contact(2, "DL1ABC", "CW ", "JO62QM", 20)};
  auto station = Make("144", heard);
  station->SetOwnContacts(2, own);
  station->Start(2, 2);
  Heard peerHeard;
  // A second real station with its own listener, to see what reaches the others after the repair.
  auto peer = Make("432", peerHeard);
  peer->Start(3, 2);
  Foreground();
  StationMessage first = RecordMessage("144", 2, 1, own[0]), second = RecordMessage("144", 2, 2, own[1]);
  StationMessage forged = RecordMessage("144", 2, 1, Contact(1, "EVIL1", "CW ", "JO89XI", 9999));
  StationMessage madeUp = RecordMessage("144", 2, 3, Contact(3, "EVIL2", "CW ", "JO89XI", 9999));
  broker.Publish(TopicOf("TEST", forged), forged.payload);
  // In MQTT an empty retained payload removes the retained message from its topic.
  broker.Publish(TopicOf("TEST", second), "");  // deleted
  broker.Publish(TopicOf("TEST", madeUp), madeUp.payload);
  Foreground();
  EXPECT_EQ(Retained(first), first.payload);
  EXPECT_EQ(Retained(second), second.payload);
  // The made-up contact 3 has no counterpart in the log and gives the first text. The altered
  // contact 1 and the deleted contact 2 are the 2 records of the second.
  EXPECT_EQ(heard.problems, (std::vector<std::string>{"the broker holds contacts of 144 this log has not",
                                                      "another client changed 2 of 144's records - sent again"}));
  // Contacts 1 and 2 as 144 logged them, and number 3, which 144 has no record of its own to
  // replace.
  ASSERT_EQ(peer->ContactsOnBand(2).size(), 3u);
  EXPECT_EQ(peer->ContactsOnBand(2)[0]->record.Call.View(), "SM5ABC") << "the other positions have it back";

  // The position's own edits coming back, older ones after newer ones went
  // out, are no one else's.
  station->OwnContactStored(2, 1, Contact(1, "SM5ABD", "CW ", "JO89XI", 10));
  // Stored before the foreground runs, so the first edit comes back when the second is already
  // out. Were it taken for a foreign change, a third problem would appear.
  station->OwnContactStored(2, 1, Contact(1, "SM5ABE", "CW ", "JO89XI", 10));
  Foreground();
  EXPECT_EQ(heard.problems.size(), 2u);
  EXPECT_EQ(RecordOf(*ReadStationMessage("TEST", TopicOf("TEST", first), Retained(first))).Call.View(), "SM5ABE");
}

TEST_F(StationTest, ASecondRunOfTheSamePositionIsNamed) {
  // The last word of a run that was killed, still "on line" at the broker.
  StationMessage previous = PositionStateMessage("144", {2, 1, true, 12345});
  broker.Publish(TopicOf("TEST", previous), previous.payload);
  auto station = Make("144", heard);
  station->Start(2, 1);
  Foreground();
  // A state retained from before this start is no sign of a second run.
  EXPECT_TRUE(heard.problems.empty());
  StationMessage twin = PositionStateMessage("144", {3, 1, true, 6789});
  broker.Publish(TopicOf("TEST", twin), twin.payload);
  // Sent twice to show that the problem is reported once and not for each message.
  broker.Publish(TopicOf("TEST", twin), twin.payload);
  Foreground();
  ASSERT_EQ(heard.problems.size(), 1u);
  EXPECT_NE(heard.problems[0].find("twice"), std::string::npos);
}

TEST_F(StationTest, TheGoodbyeSaysThePositionIsOffLine) {
  auto station = Make("144", heard);
  station->Start(4, 2);
  Foreground();
  Heard other;
  auto peer = Make("432", other);
  peer->Start(3, 1);
  Foreground();
  station->OwnBandAndMode(3, 2);
  Foreground();
  station->Close(std::chrono::milliseconds(100));
  Foreground();
  // The peer first learns the band 144 started on, then the change from 4 to 3; the goodbye keeps
  // the last band and only turns the position off line.
  EXPECT_EQ(other.moves, (std::vector<std::string>{"144@4", "144@3", "144@3 off"}));
  station->OwnContactStored(2, 1, Contact(1, "SM5ABC", "CW ", "JO89XI", 10));
  EXPECT_EQ(PublishedRecords(), 0) << "nothing goes out after the goodbye";
}

}  // namespace
}  // namespace shared_station::testing
