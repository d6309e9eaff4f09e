// The chat and the DX cluster through the whole logger, as an operator
// uses them: logged in, the users, a message for us, a user into the log,
// a sked, a spot into the log with the rig tuned to it.
#include <chrono>

#include "e2e/net_fixture.h"
#include "e2e/station_daemons.h"
#include "harness/threads.h"
#include "refdata/notebook.h"

namespace e2e {
namespace {

TEST_F(NetTest, WithoutTheOptionsNothingIsContactedAndTheKeysSaySo) {
  StartWithStation({});
  Press(keys::Alt('v'));
  ASSERT_TRUE(KeysUntilNotice("No chat: start zentclog with --chat"));
  Press(keys::Alt('l'));
  ASSERT_TRUE(KeysUntilNotice("No DX cluster: start zentclog with --cluster"));
  EXPECT_EQ(chat.Accepted() + cluster.Accepted(), 0);
  EXPECT_EQ(harness::ThreadNames().count("chat"), 0u);
}

TEST_F(NetTest, LogInSeeTheUsersTakeAMessageAndPickAUserIntoTheLog) {
  StartWithNet(true, false);
  ASSERT_TRUE(KeysUntilNotice("CHAT: in 144/432 MHz as SM5ABC"));
  EXPECT_EQ(harness::ThreadNames().count("chat"), 1u) << "the chat's thread, by name";
  ASSERT_TRUE(WaitUntil([&] { return chat.UserListsAsked() >= 1; }));

  // A message for us while the window is closed: a notice (and a tone).
  chat.Say("DL1ABC", "Hans", "pse sked 1296 at 2140", "SM5ABC");
  ASSERT_TRUE(KeysUntilNotice("CHAT DL1ABC: pse sked 1296 at 2140"));

  Press(keys::Alt('v'));
  ASSERT_TRUE(WaitForScreen("USERS 3 by QRB"));
  // Nearest first: ourselves, then DL1ABC, then OK1XYZ (away).
  EXPECT_NE(WindowRow(13).find("SM5ABC"), std::string::npos) << WindowRow(13);
  EXPECT_NE(WindowRow(14).find("DL1ABC       JO62QM"), std::string::npos) << WindowRow(14);
  EXPECT_NE(WindowRow(15).find("(OK1XYZ)"), std::string::npos) << WindowRow(15);
  EXPECT_NE(WindowRow(21).find("IN 144/432 MHz AS SM5ABC"), std::string::npos) << WindowRow(21);
  std::string message = WindowRow(10);
  EXPECT_NE(message.find("DL1ABC     (SM5ABC) pse sked 1296 at 2140"), std::string::npos) << message;
  EXPECT_EQ(harness::AttributeAt(2, 11), 0x4E) << "a message for us is marked";

  // A message typed in the window goes to the room (and comes back from it).
  Type("qrv 10g from jo89xi");
  Press(keys::Enter);
  ASSERT_TRUE(WaitForScreen("SM5ABC     qrv 10g from jo89xi"));
  EXPECT_EQ(chat.ReceivedFrom("SM5ABC").back(), "qrv 10g from jo89xi");

  // The user under the bar into the entry line: call and locator.
  Press(keys::Down);
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(LogRow(1).substr(7, 14), "DL1ABC        ") << LogRow(1);
  EXPECT_EQ(LogRow(1).substr(40, 6), "JO62QM") << LogRow(1);
  Press(keys::Enter, 3);
  Type("5");
  Press(keys::Enter);  // the locator is there: the contact is complete
  Idle();
  std::string log = machine.ReadFile("TEST.144");
  ASSERT_EQ(log.size(), 58u);
  EXPECT_NE(log.find("DL1ABC"), std::string::npos);
  EXPECT_NE(log.find("JO62QM"), std::string::npos);

  // Now it is worked on this band: marked so in the list.
  Press(keys::Alt('v'));
  ASSERT_TRUE(WaitForScreen("USERS 3"));
  EXPECT_NE(WindowRow(14).find("DL1ABC"), std::string::npos);
  EXPECT_EQ(WindowRow(14).substr(47, 1), "*") << WindowRow(14);
  Press(keys::Esc);
  Idle();
  EXPECT_FALSE(Shows("USERS 3"));
}

TEST_F(NetTest, ASkedFromTheChatGoesIntoTheNotebook) {
  StartWithNet(true, false);
  Press(keys::Alt('v'));
  ASSERT_TRUE(WaitForScreen("USERS 3"));
  Press(keys::Down);
  Press(keys::F(2));
  ASSERT_TRUE(WaitForScreen(" SKED "));
  Type("1G2");
  Press(keys::Enter);
  Type("2140");
  Press(keys::Enter);
  Type("cw");
  Press(keys::Enter);
  ASSERT_TRUE(WaitForScreen("USERS 3"));
  Press(keys::Esc);
  Idle();
  std::string notebook = machine.ReadFile("TEST.NOT");
  ASSERT_EQ(notebook.size(), sizeof(refdata::NotebookRecord));
  refdata::NotebookRecord note;
  std::memcpy(static_cast<void*>(&note), notebook.data(), sizeof note);
  EXPECT_EQ(note.NbCall.View(), "DL1ABC");
  EXPECT_EQ(note.NbLoc.View(), "JO62QM");
  EXPECT_EQ(note.NbRemarks.View(), "1G2 2140 CW");
  EXPECT_GT(note.NbQrb.Get(), 700);
  ASSERT_TRUE(KeysUntilNotice("SKED DL1ABC 1G2 2140 CW IN THE NOTEBOOK"));
  // In mode AU the database learned the chat's locator, worked on no band.
  Quit();
  EXPECT_NE(machine.ReadFile("CALL_LOC.DAT").find("DL1ABC  JO62QM\r\n"), std::string::npos)
      << machine.ReadFile("CALL_LOC.DAT");
}

TEST_F(NetTest, ASpotIntoTheLogWithTheRigTunedToIt) {
  Daemon rigctld("rigctld");
  ASSERT_TRUE(rigctld.Listening());
  radio::RadioConfig config;
  config.rig = Rigctld(rigctld.Address());
  StartWithNet(false, true, config);
  ASSERT_TRUE(KeysUntilNotice("CLUSTER: in 127.0.0.1:"));
  cluster.Spot("DL1XYZ", 432212.5, "OK1ABC", "JO60RN<TR>JO70FD tropo", "JO60");
  cluster.Spot("DL1XYZ", 144300.0, "DL1ABC", "cq", "JO60");
  cluster.Spot("DL1XYZ", 14074.0, "K1ABC", "FT8");
  Press(keys::Alt('l'));
  ASSERT_TRUE(WaitForScreen("2 SPOTS"));
  // The current band (144) first.
  EXPECT_NE(WindowRow(2).find("144300.0 DL1ABC"), std::string::npos) << WindowRow(2);
  EXPECT_NE(WindowRow(3).find("432212.5 OK1ABC       JO70FD"), std::string::npos) << WindowRow(3);
  EXPECT_NE(WindowRow(3).find("NEW"), std::string::npos) << WindowRow(3);
  Press(keys::Down);
  Press(keys::Enter);
  Idle();
  EXPECT_EQ(LogRow(1).substr(7, 14), "OK1ABC        ") << LogRow(1);
  EXPECT_EQ(LogRow(1).substr(40, 6), "JO70FD") << LogRow(1);
  EXPECT_TRUE(machine.FileExists("TEST.432")) << "the log went to the spot's band";
  ASSERT_TRUE(WaitUntil([&] { return rigctld.Ask("f") == "432212500"; })) << rigctld.Ask("f");
}

}  // namespace
}  // namespace e2e
