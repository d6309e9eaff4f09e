// A client with a station's password forges another position's records,
// on a real mosquitto: with the station's broker configuration and users
// (share/broker, made by its script) the broker takes nothing of it; on a
// broker with one user for all, the position whose records were changed
// sends them again and says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <mosquitto.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "harness/wait_until.h"
#include "logbook/logbook_fixture.h"
#include "shared_station/position_process.h"
#include "shared_station/station_messages.h"
#include "shared_station/station_options.h"
#include "shared_station/test_broker.h"

namespace shared_station::testing {
namespace {

using namespace std::chrono_literals;
using core::testing::Contact;
using ::testing::StartsWith;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A client that is no logger, with the user and password of an auth file:
// a plain libmosquitto client. It publishes each message on a connection of
// its own, and then a marker of its own behind it.
class Forger {
 public:
  Forger(int port, const std::string& authFile) : port_(port) {
    mosquitto_lib_init();
    if (!authFile.empty()) {
      std::string error;
      ParseAuthText(ReadFile(authFile), user_, password_, error);
    }
  }

  // True when the broker took the message; false when it refused the
  // connection, or dropped the connection for the message.
  bool Taken(const std::string& topic, const std::string& payload) {
    Client client(*this);
    if (!client.Connected()) return false;
    client.Publish(topic, payload, true);
    client.Publish("zentclog/TEST/sync/" + user_, "424242", false);
    return client.MarkerBack();
  }
  bool Taken(const StationMessage& message) { return Taken(TopicOf("TEST", message), message.payload); }
  bool Refused() { return !Client(*this).Connected(); }

 private:
  class Client {
   public:
    explicit Client(const Forger& forger) {
      client_ = mosquitto_new("forger", true, this);
      if (!forger.user_.empty()) mosquitto_username_pw_set(client_, forger.user_.c_str(), forger.password_.c_str());
      mosquitto_connect_callback_set(client_, [](mosquitto*, void* self, int rc) {
        static_cast<Client*>(self)->answer_ = rc == 0 ? Answer::Taken : Answer::Refused;
      });
      mosquitto_message_callback_set(client_, [](mosquitto*, void* self, const mosquitto_message* message) {
        if (message->payloadlen == 6 && std::memcmp(message->payload, "424242", 6) == 0) {
          static_cast<Client*>(self)->markerBack_ = true;
        }
      });
      if (mosquitto_connect(client_, "127.0.0.1", forger.port_, 10) != MOSQ_ERR_SUCCESS) answer_ = Answer::Refused;
      Loop([&] { return answer_ != Answer::None; });
      if (answer_ == Answer::Taken) mosquitto_subscribe(client_, nullptr, "zentclog/TEST/sync/#", 0);
    }
    ~Client() {
      mosquitto_disconnect(client_);
      mosquitto_destroy(client_);
    }
    bool Connected() const { return answer_ == Answer::Taken; }
    void Publish(const std::string& topic, const std::string& payload, bool retain) {
      mosquitto_publish(client_, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(), 0, retain);
    }
    bool MarkerBack() {
      Loop([&] { return markerBack_ || lost_; });
      return markerBack_;
    }

   private:
    enum class Answer { None, Taken, Refused };
    template <typename Condition>
    void Loop(Condition condition) {
      harness::WaitUntil(
          [&] {
            if (mosquitto_loop(client_, 10, 1) != MOSQ_ERR_SUCCESS) lost_ = true;
            return condition();
          },
          10s, 0ms);
    }

    mosquitto* client_ = nullptr;
    Answer answer_ = Answer::None;
    bool markerBack_ = false;
    bool lost_ = false;
  };

  int port_;
  std::string user_ = "432", password_;
};

class BrokerAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestBroker::Installed()) GTEST_SKIP() << "mosquitto is not installed";
  }
  // The station's users and access list as its script makes them, and the
  // shipped configuration (its listener and paths those of the test).
  void UseStationConfiguration(const std::string& names) {
    users = broker.Directory() + "/users";
    ASSERT_TRUE(RunIn(broker.Directory(), std::string(ZENTCLOG_BROKER_FILES) + "/zentclog-station-users -d " + users +
                                              " " + names));
    std::istringstream shipped(ReadFile(std::string(ZENTCLOG_BROKER_FILES) + "/zentclog-station.conf"));
    for (std::string line; std::getline(shipped, line);) {
      if (line.empty() || line[0] == '#' || line.starts_with("listener")) continue;
      const std::string shippedDirectory = "/etc/mosquitto/zentclog";
      if (std::size_t at = line.find(shippedDirectory); at != std::string::npos) {
        line.replace(at, shippedDirectory.size(), users);
      }
      broker.AddConfig(line);
    }
  }
  PositionProcess& Add(const std::string& name, int band, const std::string& authFile) {
    std::vector<std::string> extra;
    if (!authFile.empty()) extra.push_back("--net-auth=" + authFile);
    positions.push_back(std::make_unique<PositionProcess>(directories.Make(band), broker.Address(), name, extra));
    EXPECT_TRUE(positions.back()->Start()) << name;
    return *positions.back();
  }
  // What the other client does with 144's records: one changed, one
  // deleted, and one of a position that does not exist. How many the
  // broker took.
  int Forge(Forger& forger) {
    return forger.Taken(RecordMessage("144", 2, 1, Contact(1, "EVIL1", "CW ", "JO89XI", 9999))) +
           forger.Taken(TopicOf("TEST", RecordMessage("144", 2, 2, Contact(2, "X", "CW ", "JO89XI", 1))), "") +
           forger.Taken(RecordMessage("EVIL", 2, 1, Contact(1, "EVIL2", "CW ", "JO89XI", 9999)));
  }

  TestBroker broker;
  std::string users;
  StationDirectories directories;
  std::vector<std::unique_ptr<PositionProcess>> positions;
};

TEST_F(BrokerAccessTest, WithTheStationsUsersAPositionWritesOnlyItsOwnRecords) {
  UseStationConfiguration("144 432 1296");
  ASSERT_TRUE(broker.Start()) << broker.Log();
  PositionProcess& p144 = Add("144", 2, users + "/144.auth");
  PositionProcess& p432 = Add("432", 3, users + "/432.auth");
  p144.LogContact("OK1ABC", "1", "JO70FD");
  p144.LogContact("DL1ABC", "2", "JO62QM");
  ASSERT_THAT(p432.WaitStation(2), StartsWith("contacts 2 instep 1 all 1 "));

  Forger forger(broker.Port(), users + "/432.auth");  // the 432 position's user and password
  ASSERT_TRUE(forger.Taken("zentclog/TEST/sync/432", "999")) << "its own topics it may write";
  EXPECT_EQ(Forge(forger), 0);

  EXPECT_EQ(p432.Ask("calls 2"), "144/1=OK1ABC 144/2=DL1ABC ");
  PositionProcess& late = Add("1296", 4, users + "/1296.auth");
  EXPECT_THAT(late.WaitStation(2), StartsWith("contacts 2 instep 1 all 1 "));
  EXPECT_EQ(late.Ask("calls 2"), "144/1=OK1ABC 144/2=DL1ABC ") << "the broker still holds 144's own";

  // Without a user, nothing at all.
  Forger anonymous(broker.Port(), "");
  EXPECT_TRUE(anonymous.Refused());
}

TEST_F(BrokerAccessTest, OnABrokerWithOneUserForAllThePositionSendsItsRecordsAgain) {
  ASSERT_TRUE(broker.Start()) << broker.Log();
  PositionProcess& p144 = Add("144", 2, "");
  PositionProcess& p432 = Add("432", 3, "");
  p144.LogContact("OK1ABC", "1", "JO70FD");
  p144.LogContact("DL1ABC", "2", "JO62QM");
  ASSERT_THAT(p432.WaitStation(2), StartsWith("contacts 2 instep 1 all 1 "));

  Forger forger(broker.Port(), "");
  ASSERT_EQ(Forge(forger), 3);

  EXPECT_EQ(p144.WaitCells(2, 25, "ANOTHER CLIENT CHANGED"), "ANOTHER CLIENT CHANGED");
  EXPECT_THAT(p144.Ask("cells 2 25 60"), ::testing::HasSubstr("OF 144'S RECORDS - SENT AGAIN"));
  EXPECT_TRUE(harness::WaitUntil([&] { return p432.Ask("calls 2").starts_with("144/1=OK1ABC 144/2=DL1ABC "); }, 10s))
      << p432.Ask("calls 2");
  // 144's own are back at the broker; a made-up position only the access
  // list keeps out.
  PositionProcess& late = Add("1296", 4, "");
  std::string expected = "144/1=OK1ABC 144/2=DL1ABC EVIL/1=EVIL2 ";
  EXPECT_TRUE(harness::WaitUntil([&] { return late.Ask("calls 2") == expected; }, 10s)) << late.Ask("calls 2");
}

}  // namespace
}  // namespace shared_station::testing
