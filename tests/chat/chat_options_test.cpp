// --chat, --chat-room and --chat-auth, and the auth file.
#include "chat/chat_options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace chat::testing {
namespace {

// The directory carries the process id, so test processes running side by side do not overwrite
// each other's auth file.
class ChatOptionsTest : public ::testing::Test {
 protected:
  ChatOptionsTest() : dir_(std::filesystem::temp_directory_path() / ("zentclog-chat-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~ChatOptionsTest() override { std::filesystem::remove_all(dir_); }

  // Each call writes the same path and replaces the text before. The stream is a temporary, closed
  // at the end of its statement, so the text is written before the mode is set; chmod gives the
  // exact mode whatever the umask.
  std::string AuthFile(const std::string& text, mode_t mode = 0600) {
    std::string path = (dir_ / "auth").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    chmod(path.c_str(), mode);
    return path;
  }

  // The arguments must include --other: that it alone is left in rest shows that the chat's
  // options were taken out and a foreign one was not.
  bool Parse(std::vector<std::string> args, ChatOptions& options, std::string& error) {
    std::vector<std::string> rest;
    bool ok = ParseChatOptions(args, options, rest, error);
    EXPECT_EQ(rest, std::vector<std::string>{"--other"});
    return ok;
  }

  std::filesystem::path dir_;
};

TEST_F(ChatOptionsTest, TheUsualServerOrAnotherAndTheRoom) {
  // The call is in small letters and the password has a blank: the call comes out in capitals, the
  // password unchanged.
  std::string auth = "--chat-auth=" + AuthFile("sm5abc\nPa55 word\n");
  ChatOptions options;
  std::string error;
  ASSERT_TRUE(Parse({"--chat", "--other", auth}, options, error)) << error;
  EXPECT_TRUE(options.enabled);
  EXPECT_EQ(options.server.Text(), "www.on4kst.info:23000");
  EXPECT_EQ(options.room, 2);
  EXPECT_EQ(options.call, "SM5ABC");
  EXPECT_EQ(options.password, "Pa55 word");
  ChatOptions other;
  ASSERT_TRUE(Parse({"--chat=127.0.0.1:4000", "--chat-room=3", auth, "--other"}, other, error)) << error;
  EXPECT_EQ(other.server.Text(), "127.0.0.1:4000");
  EXPECT_EQ(other.room, 3);
  ChatOptions none;
  ASSERT_TRUE(Parse({"--other"}, none, error));
  EXPECT_FALSE(none.enabled) << "no chat and no server without the option";
}

// The secret stands once in an address written as user:password@host and once in a file that
// others may read. Neither message may repeat it. The rows with a bad room or address give no auth
// file either, yet the message has to name the room or the address.
TEST_F(ChatOptionsTest, MistakesAreRefusedAndThePasswordIsNeverInTheMessage) {
  const std::string secret = "TopSecret99";
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--chat", "--other"}, "--chat-auth"},
      {{"--chat-room=3", "--other"}, "need --chat"},
      {{"--chat", "--chat-room=0", "--other"}, "--chat-room"},
      {{"--chat", "--chat-room=x", "--other"}, "--chat-room"},
      {{"--chat=bad host", "--other"}, "--chat:"},
      {{"--chat=sm5abc:" + secret + "@host", "--other"}, "no user or password"},
      {{"--chat", "--chat-auth=" + AuthFile("SM5ABC\n" + secret + "\n", 0644), "--other"}, "chmod 600"},
      {{"--chat", "--chat-auth=" + (dir_ / "missing").string(), "--other"}, "missing"},
  };
  for (const Case& c : cases) {
    ChatOptions options;
    std::string error;
    std::vector<std::string> rest;
    // Called directly, since Parse also checks rest, which a refusal need not have filled.
    EXPECT_FALSE(ParseChatOptions(c.args, options, rest, error)) << c.args[0];
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find(secret), std::string::npos) << error;
  }
}

// The call is on the first line and the password on the second; CR LF and a missing last line end
// are accepted. An empty line for either is refused, and so is an escape character in the
// password.
TEST_F(ChatOptionsTest, TheAuthFile) {
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {"SM5ABC\nsecret\n", true},   {"SM5ABC\r\nsecret\r\n", true}, {"SM5ABC\nsecret", true},
      {"SM5ABC\n", false},          {"\nsecret\n", false},          {"SM5ABC\n\n", false},
      {"secret\nSM5ABC\n", false},  {"SM5ABC\nsec\x1bret\n", false}, {"", false},
  };
  for (const Case& c : cases) {
    std::string call, password, error;
    EXPECT_EQ(ParseChatAuth(c.text, call, password, error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(call, "SM5ABC");
      EXPECT_EQ(password, "secret");
    } else {
      // With the two lines swapped the password stands where the call belongs, so the message must
      // not quote the line it refuses.
      EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace chat::testing
