// The station page of the running logger (--web), asked over HTTP while
// contacts are typed; and MAP, which writes the same map as files.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/logger_fixture.h"
#include "harness/wait_until.h"
#include "locator/iaru_distance.h"
#include "platform/sockets.h"
#include "web/http_client.h"
#include "web/web_options.h"

namespace e2e {
namespace {

harness::TestMachineOptions WithShareFolder() {
  harness::TestMachineOptions options = WithTraceOnCom1();
  options.referenceDirectory = ZENTCLOG_SHARE_DIR;
  return options;
}

class StationPageTest : public LoggerTest {
 protected:
  StationPageTest() : LoggerTest(WithShareFolder()) {}

  // Must run before Start, because the logger finds its web settings in ConfiguredWeb. Port 0 lets
  // the system choose, and handing over the socket already listening leaves no gap in which
  // another process could take the port.
  void SetUp() override {
    WriteContest();
    WriteDefaultSetup();
    std::string error;
    int fd = platform::ListenTcp({"127.0.0.1", 0}, error);
    ASSERT_GE(fd, 0) << error;
    port = platform::LocalPort(fd);
    web::ConfiguredWeb = {true, {"127.0.0.1", port}, "", fd};
  }
  void TearDown() override {
    // The setting outlives the fixture object, so it is reset for the tests that follow in this
    // process.
    web::ConfiguredWeb = {};
  }

  std::string Data() { return web::testing::Get(port, "/data.json").body; }
  bool DataHas(const std::string& text) {
    // Each look is a new request, since the page's data may lag behind the keys.
    return harness::WaitUntil([&] { return Data().find(text) != std::string::npos; });
  }

  int port = 0;
};

TEST_F(StationPageTest, ThePageFollowsTheLogAsContactsAreTyped) {
  Start();
  EXPECT_TRUE(DataHas("\"recent\":[]"));
  LogContact("OH1AB", "12", "KP20LE");
  LogContact("LA9ZZ", "7", "JP50QQ");
  LogContact("SM7ABC", "3", "JO65AB");
  ASSERT_TRUE(DataHas("\"band\":\"144\",\"name\":\"144\",\"lines\":3,\"valid\":3"));
  // One copy is taken once the third contact is in, so the checks below judge the same state.
  std::string data = Data();
  // The squares come sorted, not in the order they were logged (KP20, JP50, JO65).
  EXPECT_NE(data.find("\"squareList\":[\"JO65\",\"JP50\",\"KP20\"]"), std::string::npos) << data;
  EXPECT_NE(data.find("\"call\":\"SM7ABC\",\"locator\":\"JO65AB\""), std::string::npos);
  int claim = 0;
  // The expected claim is the plain sum of the three distances from JO89XI. The comma after the
  // number in the search text keeps a longer number with the same first digits from matching.
  for (const char* loc : {"KP20LE", "JP50QQ", "JO65AB"}) claim += *locator::IaruDistance("JO89XI", loc);
  EXPECT_NE(data.find("\"total\":{\"lines\":3,\"valid\":3,\"duplicates\":0,\"noLocator\":0,\"invalid\":0,\"squares\":3,"
                      "\"claim\":" + std::to_string(claim) + ","),
            std::string::npos)
      << data;

  Press(keys::AltDigit(3));
  Idle();
  LogContact("ES2AB", "1", "KO29HK");
  ASSERT_TRUE(DataHas("\"currentBand\":\"432\""));
  EXPECT_TRUE(DataHas("\"band\":\"432\",\"name\":\"432\",\"lines\":1"));
  // The total spans the bands: three contacts on 144 and one on 432.
  EXPECT_NE(Data().find("\"total\":{\"lines\":4,"), std::string::npos);
  // The map of 144 is asked for while 432 is the current band, so it must not depend on the band
  // in use.
  std::string map = web::testing::Get(port, "/map/144.svg").body;
  EXPECT_NE(map.find("data-call=\"SM7ABC\" data-locator=\"JO65AB\""), std::string::npos);
}

TEST_F(StationPageTest, KeysNeverWaitForSlowClients) {
  Start();
  std::vector<int> slow;
  for (int i = 0; i < 8; ++i) {
    slow.push_back(web::testing::Connect(port));
    // The request breaks off inside the Host header and the blank line never comes, so the server
    // is left with eight unfinished requests.
    web::testing::Send(slow.back(), "GET /data.json HTTP/1.1\r\nHost: loc");
  }
  LogContact("OH1AB", "12", "KP20LE");
  EXPECT_NE(LogRow(1).find("OH1AB"), std::string::npos) << LogRow(1);
  // A ninth client gets its answer while the eight are still open; they are closed only after this
  // check.
  EXPECT_TRUE(DataHas("\"call\":\"OH1AB\""));
  for (int fd : slow) web::testing::Close(fd);
}

TEST_F(StationPageTest, MapWritesTheMapOfEachBandWithContacts) {
  Start();
  LogContact("OH1AB", "12", "KP20LE");
  LogContact("LA9ZZ", "7", "JP50QQ");
  Press(keys::AltDigit(3));
  Idle();
  LogContact("ES2AB", "1", "KO29HK");
  Command("MAP");
  EXPECT_NE(Row(19).find("MAP READY -> TEST_*.SVG"), std::string::npos) << Row(19);
  // No contact was made on 50, so that band gets no file.
  EXPECT_FALSE(machine.FileExists("TEST_50.SVG"));
  std::string dir = machine.Directory();
  std::string check = std::string("python3 ") + ZENTCLOG_SVG_CHECK + " ";
  // The script's exit status is the verdict: system() gives 0 only when it ran and found nothing
  // wrong. Each map is checked for its own band's contacts and squares.
  EXPECT_EQ(std::system((check + dir + "/TEST_144.SVG --own JO89XI --band 144 --contact OH1AB=KP20LE "
                                     "--contact LA9ZZ=JP50QQ --square KP20 --square JP50 --png " + dir + "/144.png")
                            .c_str()),
            0);
  EXPECT_EQ(std::system((check + dir + "/TEST_432.SVG --own JO89XI --band 432 --contact ES2AB=KO29HK --square KO29 "
                                     "--png " + dir + "/432.png")
                            .c_str()),
            0);
}

}  // namespace
}  // namespace e2e
