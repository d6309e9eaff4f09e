/*
 * Runs ParseWebOptions over a table of command lines and ParseTokenText over short texts. The
 * token cases use real files in the test's temporary directory, because the file's permissions
 * decide whether it is accepted.
 */
#include "web/web_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace web {
namespace {

// The unnamed stream closes at the end of its statement, so the text is on disk before the path is
// returned. The chmod sets the exact mode, which creation alone would leave to the umask.
std::string TokenFile(const std::string& name, const std::string& text, mode_t mode) {
  std::string path = ::testing::TempDir() + "/" + name;
  std::ofstream(path) << text;
  chmod(path.c_str(), mode);
  return path;
}

TEST(WebOptionsTest, AddressesAndTheTokenTheyNeed) {
  std::string token = TokenFile("web_token", "s3cret-token\n", 0600);
  std::string open = TokenFile("web_token_open", "s3cret-token\n", 0644);
  std::string shortToken = TokenFile("web_token_short", "abc\n", 0600);
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string host;
    int port;
  };
  for (const Case& c : std::vector<Case>{
           {{"--web=8073"}, true, "127.0.0.1", 8073},
           {{"--web=:8073"}, true, "127.0.0.1", 8073},
           {{"--web=localhost:8073"}, true, "127.0.0.1", 8073},
           {{"--web=127.0.0.2:80"}, true, "127.0.0.2", 80},
           {{"--web=[::1]:8073"}, true, "::1", 8073},
           {{"--web=192.168.1.10:8073"}, false, "", 0},  // other computers need the token
           {{"--web=0.0.0.0:8073", "--web-token=" + token}, true, "0.0.0.0", 8073},
           {{"--web=0.0.0.0:8073", "--web-token=" + open}, false, "", 0},  // readable by others
           {{"--web=0.0.0.0:8073", "--web-token=" + shortToken}, false, "", 0},
           {{"--web=0.0.0.0:8073", "--web-token="}, false, "", 0},
           {{"--web-token=" + token}, false, "", 0},
           {{"--web=8073x"}, false, "", 0},
           {{"--web=70000"}, false, "", 0},
           {{"--web=0"}, false, "", 0},
           {{"--web=host.example:8073"}, false, "", 0},
           {{"--web=::1:8073"}, false, "", 0},
       }) {
    WebOptions options;
    std::vector<std::string> rest;
    std::string error;
    std::vector<std::string> args = c.args;
    // An argument that is not a web option has to come out in rest, untouched.
    args.push_back("TEST");
    EXPECT_EQ(ParseWebOptions(args, options, rest, error), c.ok) << c.args[0] << ": " << error;
    if (!c.ok) {
      // A refusal must come with a message, and the address is not looked at afterwards.
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(error.find("s3cret"), std::string::npos) << "the token is never shown";
      continue;
    }
    EXPECT_EQ(options.address.host, c.host);
    EXPECT_EQ(options.address.port, c.port);
    EXPECT_EQ(rest, std::vector<std::string>{"TEST"});
  }
}

TEST(WebOptionsTest, TheTokenIsTheFirstLine) {
  std::string token, error;
  // The carriage return is dropped along with the line feed, so a file with Windows line ends
  // gives the same eight characters. A space inside the token or an empty first line is refused.
  EXPECT_TRUE(ParseTokenText("abcdefgh\r\nsecond line\n", token, error));
  EXPECT_EQ(token, "abcdefgh");
  EXPECT_FALSE(ParseTokenText("abcd efgh\n", token, error));
  EXPECT_FALSE(ParseTokenText("\n", token, error));
}

}  // namespace
}  // namespace web
