// The station page of one position of a station (--net with --web): the
// other positions' contacts reach the page as they arrive, merged into the
// station's log with the position that logged each.
#include <gtest/gtest.h>

#include <string>

#include "e2e/logger_fixture.h"
#include "harness/wait_until.h"
#include "logbook/logbook_fixture.h"
#include "platform/sockets.h"
#include "shared_station/fake_broker.h"
#include "shared_station/station_messages.h"
#include "shared_station/station_options.h"
#include "web/http_client.h"
#include "web/web_options.h"

namespace shared_station::testing {
namespace {

using core::testing::Contact;

struct BrokerHolder {
  FakeBroker broker;
};

class LoggerStationPageTest : public BrokerHolder, public e2e::LoggerTest {
 protected:
  LoggerStationPageTest() {
    ConfiguredStation = {};
    ConfiguredStation.enabled = true;
    ConfiguredStation.broker.host = "hill";
    ConfiguredStation.broker.port = 1883;
    ConfiguredStation.position = "432";
    MakeLink = [this](const BrokerSettings&, const std::string& clientId) { return broker.MakeLink(clientId); };
    std::string error;
    int fd = platform::ListenTcp({"127.0.0.1", 0}, error);
    port = platform::LocalPort(fd);
    web::ConfiguredWeb = {true, {"127.0.0.1", port}, "", fd};
  }
  ~LoggerStationPageTest() override {
    ConfiguredStation = {};
    MakeLink = nullptr;
    web::ConfiguredWeb = {};
  }

  bool DataHas(const std::string& text) {
    return harness::WaitUntil([&] { return web::testing::Get(port, "/data.json").body.find(text) != std::string::npos; });
  }

  int port = 0;
};

TEST_F(LoggerStationPageTest, TheOtherPositionsContactsReachThePage) {
  WriteContest("TEST", 2);
  WriteDefaultSetup();
  Start();
  LogContact("OH1AB", "12", "KP20LE");
  ASSERT_TRUE(DataHas("\"position\":\"432\""));
  broker.Publish(TopicOf("TEST", RecordMessage("144", 2, 1, Contact(1, "ES2AB", "SSB", "KO29HK", 377))),
                 RecordMessage("144", 2, 1, Contact(1, "ES2AB", "SSB", "KO29HK", 377)).payload);
  broker.Publish(TopicOf("TEST", RecordMessage("144", 2, 2, Contact(2, "OH1AB", "SSB", "KP20LE", 402))),
                 RecordMessage("144", 2, 2, Contact(2, "OH1AB", "SSB", "KP20LE", 402)).payload);
  Idle();
  // The page follows without a key: the news wakes the entry line.
  EXPECT_TRUE(DataHas("\"band\":\"144\",\"name\":\"144\",\"lines\":3,\"valid\":2,\"duplicates\":1"));
  EXPECT_TRUE(DataHas("\"positions\":[{\"name\":\"144\",\"lines\":2},{\"name\":\"432\",\"lines\":1}]"));
  EXPECT_TRUE(DataHas("\"call\":\"ES2AB\",\"locator\":\"KO29HK\",\"points\":"));
}

}  // namespace
}  // namespace shared_station::testing
