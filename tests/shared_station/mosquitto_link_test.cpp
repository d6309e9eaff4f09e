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
  // The callbacks capture this object by pointer, so a Heard must outlive the link it is given to;
  // the tests declare it before the link, which is therefore destroyed first. Each callback
  // changes the fields through Note, under the lock.
  LinkCallbacks Callbacks() {
    LinkCallbacks callbacks;
    callbacks.connected = [this] { Note([&] { ++connections; }); };
    callbacks.disconnected = [this](bool refused, const std::string& reason) {
      Note([&] {
        ++losses;
        // Adds 1 for a refusal and 0 for a plain loss, in the same locked step as losses, so
        // refusals can never exceed losses.
        refusals += refused;
        lastReason = reason;
      });
    };
    callbacks.message = [this](std::string_view topic, std::string_view payload, bool) {
      // Keyed by topic: a second message on a topic replaces the first, so the map holds the last
      // payload of each.
      Note([&] { messages[std::string(topic)] = std::string(payload); });
    };
    return callbacks;
  }
  // Checks the condition again and again until it holds or the timeout passes. The mutex is taken
  // anew for each check, so callbacks can get in between. The condition runs with the mutex held
  // and must not call WaitFor or Note itself, as std::mutex cannot be locked twice by one thread.
  template <typename Condition>
  bool WaitFor(Condition condition, std::chrono::milliseconds timeout = 15s) {
    return harness::WaitUntil(
        [&] {
          std::lock_guard lock(mutex);
          return condition(*this);
        },
        timeout);
  }

  // Held by Note while it changes the fields below and by WaitFor while a condition reads them.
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
  // A skip or a failed ASSERT here keeps the test body from running, so each body can count on a
  // started broker.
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

// The first link is stopped before the second one is made, so the message can reach the second
// only because the broker retained it.
TEST_F(MosquittoLinkTest, RetainedMessagesReachALaterSubscriber) {
  Heard first, second;
  auto a = MakeMosquittoLink(Settings(), "zc-test-a");
  a->Start(first.Callbacks(), {});
  ASSERT_TRUE(first.WaitFor([](Heard& h) { return h.connections == 1; }));
  EXPECT_EQ(harness::ThreadNames().count("broker"), 1u) << "the network thread, by name";
  // The length is given because the payload has a NUL inside: 3 + 1 + 3 = 7 bytes. Built from the
  // literal alone, the string would end at "one".
  ASSERT_TRUE(a->Publish("zentclog/T/rec/144/A/1", std::string("one\0two", 7), true));
  a->Stop(2s);
  EXPECT_EQ(harness::ThreadNames().count("broker"), 0u) << "joined";

  auto b = MakeMosquittoLink(Settings(), "zc-test-b");
  LinkCallbacks callbacks = second.Callbacks();
  // The original callback is kept aside because the replacement below still has to call it to
  // count the connection.
  auto connected = callbacks.connected;
  BrokerLink* link = b.get();
  callbacks.connected = [connected, link] {
    // Subscribing belongs in the connected callback: it needs a connection, and it is done again
    // on every later one.
    link->Subscribe("zentclog/T/#");
    connected();
  };
  b->Start(callbacks, {});
  ASSERT_TRUE(second.WaitFor([](Heard& h) { return h.messages.contains("zentclog/T/rec/144/A/1"); }));
  // The link is still running and may call back, so the map is read under the lock. Declared after
  // the link, the lock is released before the link is destroyed.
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
  // At least one loss, not exactly one, so that further failed attempts before this check do no
  // harm.
  ASSERT_TRUE(heard.WaitFor([](Heard& h) { return h.losses >= 1; }));
  EXPECT_FALSE(link->Publish("zentclog/T/x", "lost", true));
  ASSERT_TRUE(broker.Start()) << broker.Log();
  // The count runs over the link's whole life: 1 from the first connection, 2 once it has come
  // back by itself.
  ASSERT_TRUE(heard.WaitFor([](Heard& h) { return h.connections == 2; }));
  EXPECT_TRUE(link->Publish("zentclog/T/x", "back", true));
  link->Stop(2s);
}

TEST_F(MosquittoLinkTest, ABrokerThatIsNotThereYetIsReachedWhenItComes) {
  // SetUp has already started the broker, so it is stopped first. The link keeps the port it is
  // given here, so the broker must come back on the same one to be found.
  broker.Stop();
  Heard heard;
  auto link = MakeMosquittoLink(Settings(), "zc-test-d");
  link->Start(heard.Callbacks(), {});
  ASSERT_TRUE(heard.WaitFor([](Heard& h) { return h.losses >= 1; }));
  // Nobody listening counts as a loss but not as a refusal, which is kept for a broker that turns
  // the link away.
  EXPECT_EQ(heard.refusals, 0);
  ASSERT_TRUE(broker.Start()) << broker.Log();
  EXPECT_TRUE(heard.WaitFor([](Heard& h) { return h.connections == 1; }));
  // Stopping never waits for a broker that went away.
  broker.Kill();
  auto before = std::chrono::steady_clock::now();
  link->Stop(200ms);
  // The limit is ten times the 200 ms given to Stop, which leaves room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
}

TEST_F(MosquittoLinkTest, TheBrokerChecksUserAndPassword) {
  // The broker has to be started anew to take up the password file and the ban on anonymous users.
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
  // The reason may be shown to the user, so the password that was tried must not appear in it.
  EXPECT_EQ(refused.lastReason.find("guess"), std::string::npos);
  other->Stop(0ms);
}

// The station's own CA and certificates for the broker, made by openssl:
// the CA, a certificate of the broker at 127.0.0.1, one of a broker of
// another name, and a CA that signed neither.
bool MakeCertificates(const std::string& dir) {
  // Builds the shell commands for one certificate: a key and a signing request, a file with the
  // alternative name, then the signature by ca.key. They can run only after the CA has been made.
  auto certificate = [&](const std::string& name, const std::string& subject, const std::string& alternative) {
    return " openssl req -newkey rsa:2048 -nodes -keyout " + name + ".key -out " + name + ".csr -subj /CN=" + subject +
           " && printf 'subjectAltName=" + alternative + "\\n' > " + name + ".ext && openssl x509 -req -in " + name +
           ".csr -CA ca.crt -CAkey ca.key -CAcreateserial -out " + name + ".crt -days 2 -extfile " + name + ".ext";
  };
  // The steps are joined by &&, so the first that fails stops the rest and makes the whole command
  // fail.
  return RunIn(dir, "openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.crt -days 2 -subj /CN=StationCA &&" +
                        certificate("server", "127.0.0.1", "IP:127.0.0.1") + " &&" +
                        certificate("elsewhere", "broker.example", "DNS:broker.example") +
                        " && openssl req -x509 -newkey rsa:2048 -nodes -keyout other.key -out other-ca.crt -days 2"
                        " -subj /CN=OtherCA && echo 'not a certificate' > notes.txt");
}

void UseCertificate(TestBroker& broker, const std::string& dir, const std::string& name) {
  broker.AddConfig("cafile " + dir + "/ca.crt\ncertfile " + dir + "/" + name + ".crt\nkeyfile " + dir + "/" + name +
                   ".key");
}

// TLS with the station's own CA: the broker's certificate is checked
// against it, and a connection that fails says why.
TEST_F(MosquittoLinkTest, TlsChecksTheBrokersCertificateAndSaysWhyItFails) {
  if (!RunIn(broker.Directory(), "command -v openssl")) GTEST_SKIP() << "openssl is not installed";
  const std::string& dir = broker.Directory();
  ASSERT_TRUE(MakeCertificates(dir));
  // Two more brokers beside the fixture's own, which stays without TLS and serves the last case
  // below.
  TestBroker tls, misnamed;
  UseCertificate(tls, dir, "server");
  UseCertificate(misnamed, dir, "elsewhere");
  ASSERT_TRUE(tls.Start()) << tls.Log();
  ASSERT_TRUE(misnamed.Start()) << misnamed.Log();

  BrokerSettings settings = Settings();
  settings.tls = true;
  settings.port = tls.Port();
  settings.caFile = dir + "/ca.crt";
  Heard trusted;
  auto link = MakeMosquittoLink(settings, "zc-test-g");
  link->Start(trusted.Callbacks(), {});
  EXPECT_TRUE(trusted.WaitFor([](Heard& h) { return h.connections == 1; })) << trusted.lastReason;
  link->Stop(1s);

  // Each case changes only the port and the CA file of the settings that have just connected, so
  // the failure comes from that change.
  struct Case {
    const char* what;
    int port;
    std::string caFile;
    std::string reason;
  } cases[] = {
      {"a CA of its own", tls.Port(), dir + "/other-ca.crt",
       "TLS: the broker's certificate is from a CA not in " + dir + "/other-ca.crt"},
      {"the system's CAs", tls.Port(), "", "TLS: the broker's certificate is from a CA not in the system's (--net-ca)"},
      {"a certificate for another host", misnamed.Port(), dir + "/ca.crt",
       "TLS: the broker's certificate is not for 127.0.0.1"},
      {"no certificate in the CA file", tls.Port(), dir + "/notes.txt", "TLS: no certificate in " + dir + "/notes.txt"},
      {"a port without TLS", broker.Port(), dir + "/ca.crt",
       "TLS: no TLS on 127.0.0.1:" + std::to_string(broker.Port()) + " (an mqtt:// port?)"},
  };
  for (const Case& c : cases) {
    settings.port = c.port;
    settings.caFile = c.caFile;
    Heard refused;
    auto other = MakeMosquittoLink(settings, "zc-test-h");
    other->Start(refused.Callbacks(), {});
    EXPECT_TRUE(refused.WaitFor([](Heard& h) { return h.losses >= 1; })) << c.what;
    std::lock_guard lock(refused.mutex);
    EXPECT_EQ(refused.connections, 0) << c.what;
    EXPECT_EQ(refused.lastReason, c.reason) << c.what;
    // Equal counts mean that every loss so far was reported as a refusal.
    EXPECT_EQ(refused.refusals, refused.losses) << c.what << ": a TLS failure does not heal by itself";
    other->Stop(0ms);
  }
}

}  // namespace
}  // namespace shared_station::testing
