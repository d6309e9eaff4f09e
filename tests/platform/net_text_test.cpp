// The pure parts under the network clients: lines out of a telnet stream,
// text from outside made safe to draw, server addresses, the backoff.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/host_port.h"
#include "platform/net/line_splitter.h"
#include "platform/net/outside_text.h"
#include "platform/net/retry_backoff.h"

namespace platform::testing {
namespace {

std::vector<std::string> Lines(LineSplitter& splitter, std::string_view bytes) {
  std::vector<std::string> lines;
  splitter.Feed(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(LineSplitter, EndsLinesAtLfCrLfAndCrAndKeepsThePromptWaiting) {
  LineSplitter splitter(100);
  EXPECT_EQ(Lines(splitter, "one\r\ntwo\nthree\rfour\n\rLogin: "),
            (std::vector<std::string>{"one", "two", "three", "four", ""}));
  EXPECT_EQ(splitter.Partial(), "Login: ");
  EXPECT_EQ(Lines(splitter, "\r\n"), std::vector<std::string>{"Login: "});
  EXPECT_EQ(splitter.Partial(), "");
}

TEST(LineSplitter, ALineSplitAcrossReadsAndCrLfAcrossThemIsOneLine) {
  LineSplitter splitter(100);
  EXPECT_TRUE(Lines(splitter, "hal").empty());
  EXPECT_EQ(Lines(splitter, "f\r"), std::vector<std::string>{"half"});
  EXPECT_TRUE(Lines(splitter, "\nnext").empty());  // the LF of the CR LF
  EXPECT_EQ(splitter.Partial(), "next");
}

TEST(LineSplitter, TelnetCommandsAreTakenOutAndIacIacIsTheByte) {
  LineSplitter splitter(100);
  using namespace std::string_literals;
  std::string bytes = "a\xFF\xFB\x01"s + "b\xFF\xFA\x18\x01secret\xFF\xF0"s + "c\xFF\xFF"s + "d\xFF\xF1"s + "e\0f\r\n"s;
  EXPECT_EQ(Lines(splitter, bytes), std::vector<std::string>{"abc\xFF"s + "def"});
  // A command cut between two reads.
  EXPECT_TRUE(Lines(splitter, "x\xFF").empty());
  EXPECT_EQ(Lines(splitter, "\xFD\x03y\n"), std::vector<std::string>{"xy"});
}

TEST(LineSplitter, AMegabyteWithoutALineEndIsCutAndCostsOneLine) {
  LineSplitter splitter(512);
  std::string chunk(64 * 1024, 'x');
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(Lines(splitter, chunk).empty());
  EXPECT_EQ(splitter.Partial().size(), 512u);
  std::vector<std::string> lines = Lines(splitter, "tail\nafter\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(512, 'x'));
  EXPECT_EQ(lines[1], "after");
}

TEST(OutsideText, ControlAndEscapeSequencesGoWhole) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain text 123", "plain text 123"},
      {"\x1b[2J\x1b[Hhome", "home"},                      // clear screen, cursor home
      {"a\x1b[1;31mred\x1b[0m b", "ared b"},                 // colours
      {"\x1b]0;title\x07" "after", "after"},                // window title, BEL
      {"\x1b]52;c;ZXZpbA==\x1b\\paste", "paste"},           // clipboard, ST
      {"\x1bP1$qm\x1b\\x", "x"},                            // DCS
      {"\x1b(0box\x1b(B", "box"},                           // character set
      {"\x1b" "cafter reset", "after reset"},               // reset
      {"\xC2\x9B" "2Jcsi8", "csi8"},                        // 8-bit CSI as UTF-8
      {"\x9B" "2Jraw", "raw"},                              // 8-bit CSI as a raw byte
      {"bell\a\b\r\n\x7f" "del", "belldel"},
      {"tab\there", "tab here"},
      {"unterminated \x1b[12", "unterminated "},
      {"\xC3\xA9t\xC3\xA9", "\x82t\x82"},                   // UTF-8 é in code page 437
      {"\xE9t\xE9", "\x82t\x82"},                           // Latin-1 é
      {"\xE2\x98\xBA smile", "? smile"},                    // a control glyph of the code page is not taken
      {"\xF0\x9F\x93\xA1 dish", "? dish"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanOutsideText(c.in, 100), c.out) << c.in;
}

TEST(OutsideText, EveryByteLeftIsDrawableAndTheLimitHolds) {
  std::string all;
  for (int round = 0; round < 4; ++round) {
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  }
  std::string clean = CleanOutsideText(all, 300);
  EXPECT_LE(clean.size(), 300u);
  for (char c : clean) {
    auto b = static_cast<unsigned char>(c);
    EXPECT_TRUE((b >= 32 && b <= 126) || (b >= 128 && b <= 254)) << static_cast<int>(b);
  }
  EXPECT_EQ(CleanOutsideText(std::string(1000, 'a'), 10), std::string(10, 'a'));
}

TEST(HostPort, TheFormsOfAnAddress) {
  struct Case {
    std::string text;
    bool ok;
    std::string host;
    int port;
  } cases[] = {
      {"www.on4kst.info", true, "www.on4kst.info", 23000}, {"chat.example:7300", true, "chat.example", 7300},
      {"127.0.0.1:1", true, "127.0.0.1", 1},               {"[::1]:7300", true, "::1", 7300},
      {"[fe80::1]", true, "fe80::1", 23000},               {"host:", false, "", 0},
      {"host:0", false, "", 0},                             {"host:65536", false, "", 0},
      {"host:08", false, "", 0},                            {"", false, "", 0},
      {"bad host", false, "", 0},                           {"host;rm -rf", false, "", 0},
      {"[::1", false, "", 0},                               {"::1", false, "", 0},
  };
  for (const Case& c : cases) {
    HostPort address;
    std::string error;
    EXPECT_EQ(ParseHostPort(c.text, 23000, address, error), c.ok) << c.text << ": " << error;
    if (!c.ok) continue;
    EXPECT_EQ(address.host, c.host);
    EXPECT_EQ(address.port, c.port);
  }
}

TEST(HostPort, ACredentialInTheAddressIsRefusedWithoutBeingShown) {
  HostPort address;
  std::string error;
  EXPECT_FALSE(ParseHostPort("sm5abc:topsecret@chat.example", 23000, address, error));
  EXPECT_EQ(error.find("topsecret"), std::string::npos) << error;
}

TEST(RetryBackoff, DoublesUpToTheLongestAndStartsOver) {
  RetryBackoff backoff(std::chrono::milliseconds(2000), std::chrono::milliseconds(10000));
  std::vector<long> waits;
  for (int i = 0; i < 5; ++i) waits.push_back(static_cast<long>(backoff.Next().count()));
  EXPECT_EQ(waits, (std::vector<long>{2000, 4000, 8000, 10000, 10000}));
  backoff.Reset();
  EXPECT_EQ(backoff.Next().count(), 2000);
}

}  // namespace
}  // namespace platform::testing
