// The libmosquitto link against a real broker the test starts.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>

#include "harness/threads.h"
#include "harness/wait_until.h"
#include "shared_station/broker_link.h"
#include "shared_station/test_broker.h"

namespace shared_station::testing {
namespace {

using namespace std::chrono_literals;

// What a link's callbacks reported, for waiting on from the test.
class Heard {
 public:
  LinkCallbacks Callbacks() {
    LinkCallbacks callbacks;
    callbacks.connected = [this] { Note([&] { ++connections; }); };
    callbacks.disconnected = [this](bool refused, const std::string& reason) {
      Note([&] {
        ++losses;
        refusals += refused;
        lastReason = reason;
      });
    };
    callbacks.message = [this](std::string_view topic, std::string_view payload, bool) {
      Note([&] { messages[std::string(topic)] = std::string(payload); });
    };
    return callbacks;
  }
  template <typename Condition>
  bool WaitFor(Condition condition, std::chrono::milliseconds timeout = 15s) {
    return harness::WaitUntil(
        [&] {
          std::lock_guard lock(mutex);
          return condition(*this);
        },
        timeout);
  }

  std::mutex mutex;
  int connections = 0, losses = 0, refusals = 0;
  std::string lastReason;
  std::map<std::string, std::string> messages;

 private:
  template <typename Change>
  void Note(Change change) {
    std::lock_guard lock(mutex);
    change();
  }
};

class MosquittoLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestBroker::Installed()) GTEST_SKIP() << "mosquitto is not installed";
    ASSERT_TRUE(broker.Start()) << broker.Log();
  }
  BrokerSettings Settings() const {
    BrokerSettings settings;
    settings.host = "127.0.0.1";
    settings.port = broker.Port();
    return settings;
  }

  TestBroker broker;
};

TEST_F(MosquittoLinkTest, RetainedMessagesReachALaterSubscriber) {
  Heard first, second;
  auto a = MakeMosquittoLink(Settings(), "zc-test-a");
  a->Start(first.Callbacks(), {});
  ASSERT_TRUE(first.WaitFor([](Heard& h) { return h.connections == 1; }));
  EXPECT_EQ(harness::ThreadNames().count("broker"), 1u) << "the network thread, by name";
  ASSERT_TRUE(a->Publish("zentclog/T/rec/144/A/1", std::string("one\0two", 7), true));
  a->Stop(2s);
  EXPECT_EQ(harness::ThreadNames().count("broker"), 0u) << "joined";

  auto b = MakeMosquittoLink(Settings(), "zc-test-b");
  LinkCallbacks callbacks = second.Callbacks();
  auto connected = callbacks.connected;
  BrokerLink* link = b.get();
  callbacks.connected = [connected, link] {
    link->Subscribe("zentclog/T/#");
    connected();
  };
  b->Start(callbacks, {});
  ASSERT_TRUE(second.WaitFor([](Heard& h) { return h.messages.contains("zentclog/T/rec/144/A/1"); }));
  std::lock_guard lock(second.mutex);
  EXPECT_EQ(second.messages["zentclog/T/rec/144/A/1"], std::string("one\0two", 7));
}

// The broker killed and started again: the link notices, connects again by
// itself and publishes on; while it is away nothing is kept for later.
TEST_F(MosquittoLinkTest, ALinkComesBackAfterTheBrokerIsKilledAndStarted) {
  Heard heard;
  auto link = MakeMosquittoLink(Settings(), "zc-test-c");
  link->Start(heard.Callbacks(), {});
  ASSERT_TRUE(heard.WaitFor([](Heard& h) { return h.connections == 1; }));
  broker.Kill();
  ASSERT_TRUE(heard.WaitFor([](Heard& h) { return h.losses >= 1; }));
  EXPECT_FALSE(link->Publish("zentclog/T/x", "lost", true));
  ASSERT_TRUE(broker.Start()) << broker.Log();
  ASSERT_TRUE(heard.WaitFor([](Heard& h) { return h.connections == 2; }));
  EXPECT_TRUE(link->Publish("zentclog/T/x", "back", true));
  link->Stop(2s);
}

TEST_F(MosquittoLinkTest, ABrokerThatIsNotThereYetIsReachedWhenItComes) {
  broker.Stop();
  Heard heard;
  auto link = MakeMosquittoLink(Settings(), "zc-test-d");
  link->Start(heard.Callbacks(), {});
  ASSERT_TRUE(heard.WaitFor([](Heard& h) { return h.losses >= 1; }));
  EXPECT_EQ(heard.refusals, 0);
  ASSERT_TRUE(broker.Start()) << broker.Log();
  EXPECT_TRUE(heard.WaitFor([](Heard& h) { return h.connections == 1; }));
  // Stopping never waits for a broker that went away.
  broker.Kill();
  auto before = std::chrono::steady_clock::now();
  link->Stop(200ms);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
}

TEST_F(MosquittoLinkTest, TheBrokerChecksUserAndPassword) {
  broker.Stop();
  ASSERT_TRUE(RunIn(broker.Directory(), "mosquitto_passwd -b -c passwords station s3cret"));
  broker.AddConfig("password_file " + broker.Directory() + "/passwords");
  broker.AddConfig("allow_anonymous false");
  ASSERT_TRUE(broker.Start()) << broker.Log();

  BrokerSettings good = Settings();
  good.user = "station";
  good.password = "s3cret";
  Heard accepted;
  auto link = MakeMosquittoLink(good, "zc-test-e");
  link->Start(accepted.Callbacks(), {});
  EXPECT_TRUE(accepted.WaitFor([](Heard& h) { return h.connections == 1; }));
  link->Stop(1s);

  BrokerSettings bad = good;
  bad.password = "guess";
  Heard refused;
  auto other = MakeMosquittoLink(bad, "zc-test-f");
  other->Start(refused.Callbacks(), {});
  ASSERT_TRUE(refused.WaitFor([](Heard& h) { return h.refusals >= 1; }));
  EXPECT_EQ(refused.connections, 0);
  EXPECT_EQ(refused.lastReason.find("guess"), std::string::npos);
  other->Stop(0ms);
}

// TLS with the station's own CA: the broker's certificate is checked
// against it, and against the system's CAs (which do not know it) it fails.
TEST_F(MosquittoLinkTest, TlsChecksTheBrokersCertificate) {
  if (!RunIn(broker.Directory(), "command -v openssl")) GTEST_SKIP() << "openssl is not installed";
  broker.Stop();
  const std::string& dir = broker.Directory();
  ASSERT_TRUE(RunIn(dir,
                    "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 2 -subj /CN=StationCA &&"
                    " openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=127.0.0.1 &&"
                    " printf 'subjectAltName=IP:127.0.0.1\\n' > san.txt &&"
                    " openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -out server.crt"
                    " -days 2 -extfile san.txt"));
  broker.AddConfig("cafile " + dir + "/ca.crt\ncertfile " + dir + "/server.crt\nkeyfile " + dir + "/server.key");
  ASSERT_TRUE(broker.Start()) << broker.Log();

  BrokerSettings settings = Settings();
  settings.tls = true;
  settings.caFile = dir + "/ca.crt";
  Heard trusted;
  auto link = MakeMosquittoLink(settings, "zc-test-g");
  link->Start(trusted.Callbacks(), {});
  EXPECT_TRUE(trusted.WaitFor([](Heard& h) { return h.connections == 1; })) << trusted.lastReason;
  link->Stop(1s);

  settings.caFile.clear();
  Heard untrusted;
  auto other = MakeMosquittoLink(settings, "zc-test-h");
  other->Start(untrusted.Callbacks(), {});
  EXPECT_TRUE(untrusted.WaitFor([](Heard& h) { return h.losses >= 1; }));
  EXPECT_EQ(untrusted.connections, 0);
  other->Stop(0ms);
}

}  // namespace
}  // namespace shared_station::testing
