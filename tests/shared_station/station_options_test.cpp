#include "shared_station/station_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace shared_station::testing {
namespace {

TEST(StationOptions, BrokerAddresses) {
  struct Case {
    const char* address;
    bool ok;
    const char* host;
    int port;
    bool tls;
  } cases[] = {
      {"mqtt://192.168.1.10", true, "192.168.1.10", 1883, false},
      {"mqtt://broker.local:1884", true, "broker.local", 1884, false},
      {"mqtts://hill.example.org", true, "hill.example.org", 8883, true},
      {"mqtts://hill.example.org:443/", true, "hill.example.org", 443, true},
      {"mqtt://[::1]:1885", true, "::1", 1885, false},
      {"mqtt://[fe80::1]", true, "fe80::1", 1883, false},
      {"http://broker", false, "", 0, false},
      {"broker:1883", false, "", 0, false},
      {"mqtt://", false, "", 0, false},
      {"mqtt://broker:", false, "", 0, false},
      {"mqtt://broker:0", false, "", 0, false},
      {"mqtt://broker:65536", false, "", 0, false},
      {"mqtt://broker:18x3", false, "", 0, false},
      {"mqtt://user:secret@broker", false, "", 0, false},
      {"mqtt://bro ker", false, "", 0, false},
      {"mqtt://[::1", false, "", 0, false},
      {"mqtt://::1:1883", false, "", 0, false},
  };
  for (const Case& c : cases) {
    BrokerSettings broker;
    std::string error;
    bool ok = ParseBrokerAddress(c.address, broker, error);
    EXPECT_EQ(ok, c.ok) << c.address << ": " << error;
    if (!ok || !c.ok) continue;
    EXPECT_EQ(broker.host, c.host) << c.address;
    EXPECT_EQ(broker.port, c.port) << c.address;
    EXPECT_EQ(broker.tls, c.tls) << c.address;
  }
}

TEST(StationOptions, NamesThatBecomePartsOfTopics) {
  for (const char* name : {"144", "432A", "RX2", "10G-B", "A"}) EXPECT_TRUE(ValidPositionName(name)) << name;
  for (const char* name : {"", "144ABCD", "432a", "RX/2", "+", "#", "4 3", "..", "144_A"}) {
    EXPECT_FALSE(ValidPositionName(name)) << name;
  }
  for (const char* name : {"TEST", "IARU_26", "VHF-1", "12345678"}) EXPECT_TRUE(ValidSharedContestName(name)) << name;
  for (const char* name : {"", "123456789", "A#B", "A+B", "$SYS", "A&B", "\x8E"}) {
    EXPECT_FALSE(ValidSharedContestName(name)) << name;
  }
}

class AuthFileTest : public ::testing::Test {
 protected:
  AuthFileTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-auth-XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
    path_ = directory_ + "/broker.auth";
  }
  ~AuthFileTest() override { std::filesystem::remove_all(directory_); }

  void Write(std::string_view text, mode_t mode) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
    chmod(path_.c_str(), mode);
  }
  bool Parse(StationOptions& options, std::string& error) {
    std::vector<std::string> rest;
    return ParseStationOptions({"--net=mqtt://hill", "--position=144", "--net-auth=" + path_, "TEST"}, options,
                               rest, error);
  }

  std::string directory_;
  std::string path_;
};

TEST_F(AuthFileTest, TheFileMustBeTheOwnersAlone) {
  Write("station\r\nno-one-knows\r\n", 0600);
  StationOptions options;
  std::string error;
  ASSERT_TRUE(Parse(options, error)) << error;
  EXPECT_EQ(options.broker.user, "station");
  EXPECT_EQ(options.broker.password, "no-one-knows");

  for (mode_t mode : {0640, 0604, 0620, 0644}) {
    Write("station\nno-one-knows\n", mode);
    StationOptions refused;
    EXPECT_FALSE(Parse(refused, error)) << std::oct << mode;
    EXPECT_NE(error.find("chmod 600"), std::string::npos) << error;
    EXPECT_EQ(error.find("no-one-knows"), std::string::npos) << "the password must never be shown";
    EXPECT_TRUE(refused.broker.password.empty());
  }
}

TEST_F(AuthFileTest, AFileOfAnotherUserOrALinkIsRefusedWithItsReason) {
  Write("station\nno-one-knows\n", 0600);
  std::string link = directory_ + "/link.auth";
  ASSERT_EQ(symlink(path_.c_str(), link.c_str()), 0);
  StationOptions options;
  std::vector<std::string> rest;
  std::string error;
  EXPECT_FALSE(ParseStationOptions({"--net=mqtt://hill", "--position=144", "--net-auth=" + link, "TEST"}, options,
                                   rest, error));
  EXPECT_NE(error.find(link + ": a symbolic link"), std::string::npos) << error;

  // A file of another user (only root may hand one over to test this).
  if (chown(path_.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "not root: no file of another user to try";
  EXPECT_FALSE(Parse(options, error));
  EXPECT_NE(error.find(path_ + ": owned by "), std::string::npos) << error;
  EXPECT_EQ(error.find("chmod 600 "), std::string::npos) << "the owner's to change, not ours: " << error;
  EXPECT_EQ(error.find("no-one-knows"), std::string::npos);
  EXPECT_TRUE(options.broker.password.empty());
}

TEST_F(AuthFileTest, AFileWithoutAPasswordLineOrAMissingFileIsRefused) {
  std::string error;
  StationOptions options;
  Write("station", 0600);
  EXPECT_FALSE(Parse(options, error));
  std::filesystem::remove(path_);
  EXPECT_FALSE(Parse(options, error));
  EXPECT_NE(error.find(path_), std::string::npos) << error;
  // A password with blanks, colons and an empty user line are told apart.
  std::string user, password;
  EXPECT_TRUE(ParseAuthText("u\np: a ss\n", user, password, error));
  EXPECT_EQ(password, "p: a ss");
  EXPECT_FALSE(ParseAuthText("\npassword\n", user, password, error));
}

TEST(StationOptions, TheOptionsBelongTogether) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  } cases[] = {
      {{"TEST"}, true},
      {{"--net=mqtt://hill", "--position=432a", "TEST"}, true},
      {{"--net=mqtt://hill", "TEST"}, false},
      {{"--position=144", "TEST"}, false},
      {{"--net=mqtt://hill", "--position=144", "--net-ca=/etc/ssl/certs/ca-certificates.crt"}, false},
      {{"--net=mqtts://hill", "--position=144", "--net-ca="}, false},
      {{"--net=mqtt://hill", "--position=1/2"}, false},
  };
  for (const Case& c : cases) {
    StationOptions options;
    std::vector<std::string> rest;
    std::string error;
    EXPECT_EQ(ParseStationOptions(c.args, options, rest, error), c.ok) << c.args[0] << " " << error;
  }
  StationOptions options;
  std::vector<std::string> rest;
  std::string error;
  ASSERT_TRUE(ParseStationOptions({"--com1=trace:x", "--net=mqtt://hill", "--position=432a", "TEST"}, options, rest,
                                  error));
  EXPECT_EQ(options.position, "432A");
  EXPECT_EQ(rest, (std::vector<std::string>{"--com1=trace:x", "TEST"}));
}

// The CA file is read at the start, as the auth file is: a missing one or
// one without a certificate ends the program before the contest.
TEST_F(AuthFileTest, ACaFileThatIsMissingOrHoldsNoCertificateIsRefused) {
  std::string notes = directory_ + "/notes.txt";
  std::ofstream(notes) << "not a certificate\n";
  std::string pem = directory_ + "/ca.crt";
  std::ofstream(pem) << "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
  struct Case {
    std::string file;
    bool ok;
    std::string reason;
  } cases[] = {
      {directory_ + "/missing.crt", false, "--net-ca: " + directory_ + "/missing.crt: No such file or directory"},
      {notes, false, "--net-ca: " + notes + ": no certificate in it (PEM, -----BEGIN CERTIFICATE-----)"},
      {pem, true, ""},
  };
  for (const Case& c : cases) {
    StationOptions options;
    std::vector<std::string> rest;
    std::string error;
    EXPECT_EQ(ParseStationOptions({"--net=mqtts://hill", "--position=144", "--net-ca=" + c.file, "TEST"}, options,
                                  rest, error),
              c.ok)
        << c.file;
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
}  // namespace shared_station::testing
