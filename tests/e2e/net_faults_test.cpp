// The chat and the DX cluster when their servers misbehave: killed and
// started again, mute, sending garbage and escape sequences, a megabyte
// without a line end, ten thousand users, a flood of spots. The logger
// takes every key meanwhile, shows nothing of what the bytes would do to a
// terminal, stays bounded, and never shows the password.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cluster/spot_list.h"
#include "e2e/net_fixture.h"

namespace e2e {
namespace {

// No cell of the rows holds a control character's glyph (bytes 00-1F, 7F).
bool RowsClean(int first, int last) {
  for (int row = first; row <= last; ++row) {
    for (char c : harness::ScreenBytes(1, row, 80)) {
      // Frame characters are code page bytes above 0x7F. As a signed char they would be negative,
      // pass the test for less than 0x20 and make every framed window look dirty.
      auto b = static_cast<unsigned char>(c);
      if (b < 0x20 || b == 0x7F) return false;
    }
  }
  return true;
}

TEST_F(NetTest, ServersKilledAndRestartedAreLostOnceAndBackOnceWhileTheLogGoesOn) {
  StartWithNet(true, true);
  ASSERT_TRUE(KeysUntilNotice("CHAT: in 144/432 MHz"));
  // Both logins must be complete before the first kill, so that there is a session to lose.
  ASSERT_TRUE(WaitUntil([&] { return cluster.Logins() == 1; }));
  // One after the other: two notices that come together may replace each
  // other on the notice line before the test looks.
  chat.Kill();
  ASSERT_TRUE(KeysUntilNotice("CHAT LOST"));
  cluster.Kill();
  ASSERT_TRUE(KeysUntilNotice("CLUSTER LOST"));
  // Logged with both servers down: the one record of 58 bytes shows that storing a contact does
  // not wait for the network.
  LogContact("oh2xyz", "12", "kp20le");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u);
  ASSERT_TRUE(chat.Restart());
  ASSERT_TRUE(KeysUntilNotice("CHAT BACK: in 144/432 MHz"));
  ASSERT_TRUE(cluster.Restart());
  ASSERT_TRUE(KeysUntilNotice("CLUSTER BACK"));
  Press(keys::Alt('v'));
  ASSERT_TRUE(WaitForScreen("IN 144/432 MHz AS SM5ABC"));
  Press(keys::Esc);
  Press(keys::Alt('l'));
  ASSERT_TRUE(WaitForScreen("IN 127.0.0.1:" + std::to_string(cluster.Port()) + " AS SM5ABC"));
}

TEST_F(NetTest, ServersThatAcceptAndNeverAnswerHoldNoKey) {
  chat.SetMute(true);
  cluster.SetMute(true);
  StartWithNet(true, true);
  // Accepted counts connections, not logins. Waiting for both makes sure the keys below are typed
  // while the program really hangs on a silent server, not before it has connected.
  ASSERT_TRUE(WaitUntil([&] { return chat.Accepted() == 1 && cluster.Accepted() == 1; }));
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u);
  Press(keys::Alt('v'));
  ASSERT_TRUE(WaitForScreen("CONNECTING TO 127.0.0.1:" + std::to_string(chat.Port())));
  Type("hello");
  Press(keys::Enter);
  ASSERT_TRUE(WaitForScreen("NOT SENT: not logged in to the chat yet"));
  Press(keys::Esc);
  Press(keys::Alt('l'));
  ASSERT_TRUE(WaitForScreen("CONNECTING TO 127.0.0.1:" + std::to_string(cluster.Port())));
  Press(keys::Esc);
  Idle();
}

TEST_F(NetTest, GarbageAndEscapeSequencesShowNoneOfTheirEffects) {
  chat.AddMember({"DL9ESC", "JO62QM", "\x1b[2J\x1b]0;evil\x07Mallory", false});
  StartWithNet(true, true);
  ASSERT_TRUE(KeysUntilNotice("CHAT: in 144/432 MHz"));
  // The junk must meet sessions that are already logged in; sent earlier, it would disturb the
  // login instead of the chat and spot lines.
  ASSERT_TRUE(WaitUntil([&] { return chat.UserListsAsked() >= 1 && cluster.Logins() == 1; }));
  std::string junk;
  // 131 is odd, so any 256 consecutive values of i give every byte value once (7, 138, 13, ...).
  // The 4096 bytes hold each value 16 times, CR, LF and ESC among them.
  for (int i = 0; i < 4096; ++i) junk.push_back(static_cast<char>((i * 131 + 7) % 256));
  chat.SendToAll(junk + "\r\n");
  // No line end follows, so these bytes stand directly before the 2130Z of the next message. The
  // literal is split because "abc" would otherwise be read as more digits of the \x18 escape.
  chat.SendToAll("\xFF\xFB\x01\xFF\xFA\x18" "abc\xFF\xF0");
  chat.SendToAll("2130Z DL1ABC Hans> \x1b[2J\x1b[H\x1b[31mHELLO\x1b]0;pwned\x07 \x9b" "5mWORLD\x1b[?1049h\a\b\r\n");
  cluster.SendToAll("DX de DL1XYZ:    144300.0  OK1ABC  \x1b[2J\x1b]2;x\x07tropo\x1b[5m 2130Z\a\a\r\n");
  Press(keys::Alt('v'));
  // What is left of the message once each sequence is gone together with its parameters and title
  // text: HELLO, the single blank between the sequences, and WORLD.
  ASSERT_TRUE(WaitForScreen("HELLO WORLD"));
  EXPECT_TRUE(RowsClean(1, 25)) << harness::ScreenDump();
  EXPECT_EQ(static_cast<unsigned char>(Cells(1, 1, 1)[0]), 0xC9) << "the frame stands";
  Press(keys::End);
  ASSERT_TRUE(WaitForScreen("Mallory"));
  EXPECT_FALSE(Shows("evil"));
  EXPECT_TRUE(RowsClean(1, 25));
  Press(keys::Esc);
  Press(keys::Alt('l'));
  ASSERT_TRUE(WaitForScreen("tropo"));
  EXPECT_TRUE(RowsClean(1, 25)) << harness::ScreenDump();
  Press(keys::Esc);
  Idle();
}

TEST_F(NetTest, AMegabyteWithoutALineEndCostsOneCutLine) {
  StartWithNet(true, false);
  ASSERT_TRUE(KeysUntilNotice("CHAT: in 144/432 MHz"));
  // The line stays open while the contact is logged. Only the CR LF at the head of the next
  // message ends it, so that the message after it counts as a line of its own.
  chat.SendToAll("2130Z DL1ABC Hans> " + std::string(1 << 20, 'x'));
  LogContact("dl1abc", "5", "jo62qm");
  chat.SendToAll("\r\n2131Z OK1XYZ Pavel> after the megabyte\r\n");
  Press(keys::Alt('v'));
  ASSERT_TRUE(WaitForScreen("after the megabyte"));
  EXPECT_TRUE(Shows("DL1ABC     xxxxxxxx")) << "the long line, cut";
  Press(keys::Esc);
  Idle();
}

TEST_F(NetTest, TenThousandUsersAreListedAndPicked) {
  chat.AddMembers(10000);
  StartWithNet(true, false);
  Press(keys::Alt('v'));
  // 10000 added members on top of the 3 users that the list shows without them, as in the password
  // test.
  ASSERT_TRUE(WaitForScreen("USERS 10003 by QRB"));
  Press(keys::Tab);
  ASSERT_TRUE(WaitForScreen("USERS 10003 by azimuth"));
  Press(keys::End);
  Press(keys::PgUp);
  Idle();
  std::string row = WindowRow(13);
  // The call starts in the second cell and runs to the next blank: in " DL5ABC  JO62QM" the blank
  // is found at 7, which gives 6 characters from position 1. A blank second cell gives an empty
  // call and stops the test.
  std::string call = row.substr(1, row.find(' ', 1) - 1);
  ASSERT_FALSE(call.empty()) << row;
  Press(keys::CtrlEnter);
  Idle();
  EXPECT_EQ(LogRow(1).substr(7, call.size()), call) << LogRow(1);
}

TEST_F(NetTest, AFloodOfSpotsStaysWithinTheBandMapsLimit) {
  StartWithNet(false, true);
  ASSERT_TRUE(WaitUntil([&] { return cluster.Logins() == 1; }));
  std::string flood;
  for (int i = 0; i < 6000; ++i) {
    char call[16];
    // The three letters are i written in base 26, so all 6000 calls differ: i = 5999 gives 8, 22,
    // 19 and the call DL9IWT. The frequencies repeat after 500 spots, which puts 12 calls on each.
    std::snprintf(call, sizeof call, "DL%d%c%c%c", i % 10, 'A' + i / 676 % 26, 'A' + i / 26 % 26, 'A' + i % 26);
    flood += net_servers::ClusterServer::SpotLine("SP9XYZ", 144000.0 + i % 500, call, "flood", "1200", "JO90");
  }
  cluster.SendToAll(flood);
  LogContact("dl1abc", "5", "jo62qm");
  // Sent after the flood on the same connection and higher in frequency than all of it. Once it is
  // on the last row, the flood before it has been read and the count below is final.
  cluster.Spot("DL1XYZ", 432300.0, "OK1END", "the last");
  Press(keys::Alt('l'));
  Press(keys::End);
  ASSERT_TRUE(WaitUntil([&] {
    // End is pressed again at each try, because spots still coming in can move the end of the
    // list.
    Press(keys::End);
    return WindowRow(21).find("OK1END") != std::string::npos;
  }));
  std::string status = WindowRow(22);
  // Takes the number between the last double blank before " SPOTS" and that word; stoul stops at
  // the blank after the digits.
  std::size_t count = std::stoul(status.substr(status.rfind("  ", status.find(" SPOTS")) + 2));
  EXPECT_LE(count, cluster::SpotLimit) << status;
  // The lower bound rules out that the limit was kept by throwing nearly everything away.
  EXPECT_GT(count, 100u) << status;
  Press(keys::Esc);
  Idle();
}

TEST_F(NetTest, ThePasswordIsNeverShownNorWritten) {
  StartWithNet(true, false);
  ASSERT_TRUE(KeysUntilNotice("CHAT: in 144/432 MHz"));
  Press(keys::Alt('v'));
  ASSERT_TRUE(WaitForScreen("USERS 3"));
  EXPECT_FALSE(Shows(ChatPassword));
  Press(keys::Down);
  Press(keys::Enter);
  Press(keys::Enter, 3);
  Type("5");
  Press(keys::Enter);
  // The two export commands add their files to those searched below.
  Command("ADIF");
  Command("EDI");
  Press(keys::Alt('x'));
  Type("y");
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_FALSE(Shows(ChatPassword));
  // Searched only after the program has ended, when its files are written and closed.
  for (const auto& entry : std::filesystem::directory_iterator(machine.Directory())) {
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    EXPECT_EQ(bytes.str().find(ChatPassword), std::string::npos) << entry.path();
  }
}

TEST_F(NetTest, ARefusedLoginIsToldOnceAndNeverTriedAgain) {
  // The fixture has already made this account with ChatPassword. Here it gets another password
  // while StartWithNet still logs in with ChatPassword, so the server refuses.
  chat.AddAccount("SM5ABC", "another password", "Erik");
  StartWithNet(true, false);
  ASSERT_TRUE(KeysUntilNotice("CHAT: wrong password for SM5ABC; not tried again"));
  EXPECT_FALSE(Shows(ChatPassword));
  Press(keys::Alt('v'));
  ASSERT_TRUE(WaitForScreen("REFUSED: wrong password for SM5ABC"));
  // A second try would need a new connection and make this 2.
  EXPECT_EQ(chat.Accepted(), 1);
  Press(keys::Esc);
  Idle();
}

}  // namespace
}  // namespace e2e
