// The logger with a rig and an antenna rotator: Hamlib's dummy models in
// this process, and rigctld / rotctld daemons started by the tests.
#include <chrono>
#include <filesystem>
#include <string>

#include "e2e/station_daemons.h"
#include "e2e/station_fixture.h"
#include "harness/threads.h"

namespace e2e {
namespace {

constexpr int Band10G = 8;

radio::RadioConfig RigOnly(radio::DeviceAddress rig) {
  radio::RadioConfig config;
  config.rig = std::move(rig);
  return config;
}

radio::RadioConfig RotatorOnly(radio::DeviceAddress rotator) {
  radio::RadioConfig config;
  config.rotator = std::move(rotator);
  return config;
}

TEST_F(StationTest, WithoutRigOrRotatorNothingIsShownAndNothingWritten) {
  StartWithStation({});
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(Display(), std::string(19, ' ')) << "the hint's empty third line";
  EXPECT_EQ(harness::AttributeAt(62, 25), 0x3F);
  EXPECT_FALSE(machine.FileExists("TEST.FRQ"));
}

// A contact worked with the rig in FM is an SSB contact of the band log,
// and NAME.FRQ keeps beside it that the rig said FM: every export says FM.
TEST_F(StationTest, AContactWithTheRigInFmIsExportedAsFm) {
  StartWithStation(RigOnly(Dummy()));
  ASSERT_TRUE(WaitForDisplay("  145000 FM ")) << Display();
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.144").substr(45, 4), std::string("\x03SSB", 4)) << "stored as SSB";
  EXPECT_EQ(machine.ReadFile("TEST.FRQ"), "144 1 145000000 FM\r\n");
  Type("adif");
  Press(keys::Enter);
  Idle();
  Type("edi");
  Press(keys::Enter);
  Idle();
  Type("cabrillo");
  Press(keys::Enter);
  Type("7");
  Press(keys::Enter);
  Idle();
  EXPECT_NE(machine.ReadFile("TEST.ADI").find("<mode:2>FM "), std::string::npos) << machine.ReadFile("TEST.ADI");
  EXPECT_NE(machine.ReadFile("TEST_144.EDI").find(";DL1ABC;6;59;001;"), std::string::npos)
      << machine.ReadFile("TEST_144.EDI");
  std::string cabrillo = machine.ReadFile("TEST.CBR");
  EXPECT_NE(cabrillo.find("QSO:   144 FM "), std::string::npos) << cabrillo;
  EXPECT_NE(cabrillo.find("CATEGORY-MODE: FM\r\n"), std::string::npos) << cabrillo;
}

TEST_F(StationTest, TheLoggerLeadsTheRigAndIsNotLedBack) {
  StartWithStation(RigOnly(Dummy()));
  ASSERT_TRUE(WaitForDisplay("  145000 FM ")) << "the dummy rig's own frequency and mode: " << Display();
  EXPECT_EQ(harness::ThreadNames().count("rig"), 1u) << "the rig's thread, by name";
  Press(keys::AltDigit(3));
  ASSERT_TRUE(WaitForDisplay("  432250 FM ")) << "Alt-3: the band's usual phone frequency; FM counts as phone";
  EXPECT_TRUE(machine.FileExists("TEST.432"));
  Press(keys::AltF(4));
  ASSERT_TRUE(WaitForDisplay("  432250 CW ")) << "Alt-F4: the rig in CW";
  EXPECT_EQ(EntryMode(), "CW ");
  // The readings of 2 m from before the tune are not followed back.
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.432").size(), 58u);
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 0u);
  EXPECT_EQ(machine.ReadFile("TEST.FRQ"), "432 1 432250000\r\n") << "the rig's frequency, beside the band log";

  Type("adif");
  Press(keys::Enter);
  Idle();
  std::string adif = machine.ReadFile("TEST.ADI");
  EXPECT_NE(adif.find("<freq:9>00432.250 "), std::string::npos) << "the rig's, not the band table's CW 432.050:\n" << adif;

  Press(keys::AltDigit(4));
  ASSERT_TRUE(WaitForDisplay(" 1296050 CW ")) << "first use of 23 cm in CW: the band's usual CW frequency";
  Press(keys::AltDigit(2));
  ASSERT_TRUE(WaitForDisplay("  145000 CW ")) << "2 m: where the rig was seen last";
  Press(keys::AltDigit(3));
  ASSERT_TRUE(WaitForDisplay("  432250 CW ")) << "70 cm: where the rig was seen last";
}

TEST_F(StationTest, AFrequencyFileThatCannotBeWrittenIsToldAndCostsNoContact) {
  std::filesystem::create_directory(machine.PathOf("TEST.FRQ"));  // no file can be made there
  StartWithStation(RigOnly(Dummy()));
  ASSERT_TRUE(WaitForDisplay("  145000 FM "));
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_TRUE(WaitForNotice("TEST.FRQ: Is a directory; rig frequencies are not kept")) << Notice();
  LogContact("oh2xyz", "12", "kp20le");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 2u * 58);
  EXPECT_FALSE(machine.Ended());
}

TEST_F(StationTest, TheLogFollowsTheRigAtTheNextEmptyLine) {
  Daemon rigctld("rigctld");
  ASSERT_TRUE(rigctld.Listening());
  CommandRelay relay(rigctld.Port());
  ASSERT_EQ(rigctld.Ask("F 144300000"), "RPRT 0");
  ASSERT_EQ(rigctld.Ask("M USB 0"), "RPRT 0");
  StartWithStation(RigOnly(Rigctld(relay.Address())));
  ASSERT_TRUE(WaitForDisplay("  144300 USB"));

  // A window open: the change waits for the entry line.
  Press(keys::Alt('n'));
  Idle();
  ASSERT_EQ(rigctld.Ask("F 1296200000"), "RPRT 0");
  // The rig's thread has read the new frequency (and posted it) once it
  // asks a second time; the notebook covers the display.
  int reads = relay.Sent("f");
  ASSERT_TRUE(WaitUntil([&] { return relay.Sent("f") >= reads + 2; })) << "the rig is polled";
  Idle();
  EXPECT_FALSE(machine.FileExists("TEST.1G2")) << "not while the notebook is open";
  Press(keys::Esc);
  ASSERT_TRUE(WaitUntil([&] { return machine.FileExists("TEST.1G2"); })) << "the notebook closed: the safe moment";
  ASSERT_TRUE(WaitForDisplay(" 1296200 USB"));

  // A call typed: the change waits, and a notice says what waits.
  Type("dl1abc");
  Idle();
  ASSERT_EQ(rigctld.Ask("F 432200000"), "RPRT 0");
  ASSERT_TRUE(WaitForNotice("Rig on 432.200 MHz USB: follows at the next empty line")) << Notice();
  EXPECT_FALSE(machine.FileExists("TEST.432")) << "not while a call is typed";
  EXPECT_EQ(Cells(9, 10, 6), "DL1ABC");

  Press(keys::Alt('w'));
  ASSERT_TRUE(WaitUntil([&] { return machine.FileExists("TEST.432"); })) << "the wiped line is the safe moment";
  EXPECT_TRUE(WaitUntil([&] { return !NoticeSays("follows"); })) << "the log followed: " << Notice();
  ASSERT_EQ(rigctld.Ask("M CW 500"), "RPRT 0");
  ASSERT_TRUE(WaitUntil([&] { return EntryMode() == "CW "; })) << "CW on the rig: CW in the log";
  EXPECT_EQ(LogRow(1).substr(22, 3), "599");
  LogContact("ok1abc", "7", "jo70aa");
  EXPECT_EQ(machine.ReadFile("TEST.432").size(), 58u);
  EXPECT_EQ(machine.ReadFile("TEST.FRQ"), "432 1 432200000\r\n");

  // The rig away and back while a call is typed: the notice goes with it.
  Type("sp9abc");
  Idle();
  ASSERT_EQ(rigctld.Ask("F 1296200000"), "RPRT 0");
  ASSERT_TRUE(WaitForNotice("Rig on 1296.200 MHz CW: follows at the next empty line")) << Notice();
  ASSERT_EQ(rigctld.Ask("F 432210000"), "RPRT 0");
  EXPECT_TRUE(WaitUntil([&] { return !NoticeSays("follows"); })) << "the rig came back: " << Notice();

  // A move seen while the notebook covers the entry line is told with the
  // rig's frequency when the notebook closes, not with the first one seen.
  Press(keys::Alt('n'));
  Idle();
  ASSERT_EQ(rigctld.Ask("F 1296200000"), "RPRT 0");
  reads = relay.Sent("f");
  ASSERT_TRUE(WaitUntil([&] { return relay.Sent("f") >= reads + 2; }));
  ASSERT_EQ(rigctld.Ask("F 1296300000"), "RPRT 0");
  reads = relay.Sent("f");
  ASSERT_TRUE(WaitUntil([&] { return relay.Sent("f") >= reads + 2; }));
  Press(keys::Esc);
  ASSERT_TRUE(WaitForNotice("Rig on 1296.300 MHz CW: follows at the next empty line")) << Notice();
  Press(keys::Alt('w'));
  ASSERT_TRUE(WaitUntil([&] { return machine.FileExists("TEST.1G2"); }));
  EXPECT_TRUE(WaitUntil([&] { return !NoticeSays("follows"); })) << Notice();
}

TEST_F(StationTest, FollowOffLeavesTheLogWhereTheOperatorPutIt) {
  Daemon rigctld("rigctld");
  ASSERT_TRUE(rigctld.Listening());
  radio::RadioConfig config = RigOnly(Rigctld(rigctld.Address()));
  config.followRig = false;
  StartWithStation(config);
  ASSERT_TRUE(WaitForDisplay("  145000 FM "));
  ASSERT_EQ(rigctld.Ask("F 432200000"), "RPRT 0");
  ASSERT_TRUE(WaitForDisplay("  432200 FM ")) << "shown all the same";
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u);
  EXPECT_FALSE(machine.FileExists("TEST.432"));
  EXPECT_FALSE(machine.FileExists("TEST.FRQ")) << "the rig was on another band";
}

TEST_F(StationTest, ATransverterBandIsWorkedOnTheRigsIf) {
  Daemon rigctld("rigctld");
  ASSERT_TRUE(rigctld.Listening());
  ASSERT_EQ(rigctld.Ask("F 144210000"), "RPRT 0");
  radio::RadioConfig config = RigOnly(Rigctld(rigctld.Address()));
  config.transverters = {{Band10G, 144'000'000, 10'224'000'000}};
  StartWithStation(config, Band10G);
  ASSERT_TRUE(WaitForDisplay("10368210 FM ")) << Display();
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.FRQ"), "10G 1 10368210000 FM\r\n") << "the dummy rig is in FM";
  Press(keys::AltDigit(3));
  ASSERT_TRUE(WaitForDisplay("  432250 FM "));
  Press(keys::AltDigit(8));
  ASSERT_TRUE(WaitForDisplay("10368210 FM ")) << "10 GHz again: the rig back on its IF";
  EXPECT_EQ(rigctld.Ask("f"), "144210000");

  // 144 MHz itself on the IF of 10 GHz: each band has its own last frequency.
  Press(keys::AltDigit(2));
  ASSERT_TRUE(WaitForDisplay("  144250 FM ")) << "2 m for the first time: its usual frequency, " << Display();
  ASSERT_EQ(rigctld.Ask("F 144290000"), "RPRT 0");
  ASSERT_TRUE(WaitForDisplay("  144290 FM "));
  Press(keys::AltDigit(8));
  ASSERT_TRUE(WaitForDisplay("10368210 FM ")) << Display();
  EXPECT_EQ(rigctld.Ask("f"), "144210000");
  Press(keys::AltDigit(2));
  ASSERT_TRUE(WaitForDisplay("  144290 FM ")) << Display();
}

TEST_F(StationTest, ADaemonKilledMidContestCostsANoticeAndNothingElse) {
  Daemon rigctld("rigctld");
  ASSERT_TRUE(rigctld.Listening());
  StartWithStation(RigOnly(Rigctld(rigctld.Address())));
  ASSERT_TRUE(WaitForDisplay("  145000 FM "));
  LogContact("dl1abc", "5", "jo62qm");

  rigctld.Kill();
  ASSERT_TRUE(WaitForNotice("Rig (" + rigctld.Address() + "): lost")) << Notice();
  EXPECT_TRUE(WaitForDisplay("  NO RIG"));
  LogContact("oh2xyz", "12", "kp20le");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 2u * 58) << "logged while the rig was away";

  ASSERT_TRUE(rigctld.Restart());
  ASSERT_TRUE(WaitForNotice("Rig (" + rigctld.Address() + "): connected again", 20000)) << Notice();
  ASSERT_TRUE(WaitForDisplay("  145000 FM "));
  LogContact("la9zz", "3", "jp50aa");
  std::string log = machine.ReadFile("TEST.144");
  ASSERT_EQ(log.size(), 3u * 58);
  EXPECT_EQ(log.substr(58 + 18, 6), "OH2XYZ") << "no key lost";
  EXPECT_EQ(machine.ReadFile("TEST.FRQ"), "144 1 145000000 FM\r\n144 3 145000000 FM\r\n")
      << "no frequency while it was away";
}

TEST_F(StationTest, ARigOnADeviceThatIsNotThereIsNoticedAndTheLogGoesOn) {
  StartWithStation(RigOnly({1035, "/dev/zentclog-no-such-device", 38400, false}));
  ASSERT_TRUE(WaitForNotice("Rig (/dev/zentclog-no-such-device): cannot connect")) << Notice();
  EXPECT_EQ(Display().substr(0, 8), "  NO RIG");
  LogContact("dl1abc", "5", "jo62qm");
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u);
}

TEST_F(StationTest, ADaemonThatNeverAnswersDelaysNoKey) {
  SilentServer hung;
  StartWithStation(RigOnly(Rigctld(hung.Address())));
  ASSERT_TRUE(WaitUntil([&] { return hung.Received() > 0; })) << "the rig's thread waits for an answer";
  // Every key while the rig's thread hangs: the foreground is idle again
  // long before the device's timeout of 1.5 s would end a wait for it.
  double worst = 0;
  for (char c : std::string("dl1abc\r\r\r5\rjo62qm\r")) {
    auto typed = std::chrono::steady_clock::now();
    if (c == '\r') {
      Press(keys::Enter);
    } else {
      Type(std::string(1, c));
    }
    ASSERT_TRUE(machine.WaitIdle());
    worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - typed).count());
  }
  RecordProperty("worst_key_ms", std::to_string(worst));
  EXPECT_LT(worst, 750.0) << "a key waited for the hung rig";
  EXPECT_EQ(machine.ReadFile("TEST.144").size(), 58u);
  ASSERT_TRUE(WaitForNotice("cannot connect (no answer)")) << Notice();
}

TEST_F(StationTest, AltATurnsTheAntennaToTheContactAndAgainStopsIt) {
  machine.WriteFile("CALL_LOC.DAT", "OK1ABC  JO70AA\x02\r\nOK1ABC  JN69AA\x02\r\n");
  Daemon rotctld("rotctld");
  ASSERT_TRUE(rotctld.Listening());
  CommandRelay relay(rotctld.Port());
  StartWithStation(RotatorOnly(Rotctld(relay.Address())));
  ASSERT_TRUE(WaitForDisplay("     0\xF8"));
  EXPECT_EQ(harness::ThreadNames().count("rotator"), 1u) << "the rotator's thread, by name";
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitForNotice("Alt-A: no locator to turn the antenna to"));

  Type("dl1abc");
  Press(keys::Enter, 3);
  Type("5");
  Press(keys::Enter);
  Type("jo62qm");
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitForDisplay("\x1A" "203")) << "turning to the distance line's 202.5: " << Display();
  ASSERT_TRUE(WaitUntil([&] { return Display().substr(12, 3) != "  0"; })) << "and the heading moves";
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitUntil([&] { return Display().find('\x1A') == std::string::npos; })) << "stopped";
  ASSERT_TRUE(WaitUntil([&] { return relay.Sent("S") == 1; })) << "the stop reached the rotator";
  // Two polls after the stop: the first one's heading was posted before
  // the second was asked for.
  int polls = relay.Sent("p");
  ASSERT_TRUE(WaitUntil([&] { return relay.Sent("p") >= polls + 2; }));
  Idle();
  std::string stopped = Display();
  EXPECT_EQ(stopped.back(), '\xF8');
  polls = relay.Sent("p");
  ASSERT_TRUE(WaitUntil([&] { return relay.Sent("p") >= polls + 2; }));
  Idle();
  EXPECT_EQ(Display(), stopped) << "and stays where it stopped";
  Press(keys::Enter);
  Idle();
  Press(keys::Up);
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitForDisplay("\x1A" "203")) << "the logged contact browsed to: " << Display();
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitUntil([&] { return Display().find('\x1A') == std::string::npos; }));
  Press(keys::CtrlEnd);
  Idle();  // keys typed while it scrolls would stop it and be dropped

  // No locator typed: the one the entry line gets from the database, the
  // call's newest (JN69AA, not JO70AA at 195).
  Type("ok1abc");
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitForDisplay("\x1A")) << Display() << " / " << Notice();
  std::string target = Display().substr(16, 3);
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitUntil([&] { return Display().find('\x1A') == std::string::npos; }));
  Press(keys::Space, 2);
  Idle();
  ASSERT_EQ(Cells(42, 11, 6), "JN69AA") << "the locator the log fills, on the second line";
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitForDisplay("\x1A")) << Display();
  EXPECT_EQ(Display().substr(16, 3), target) << "where the entry line points";
  EXPECT_EQ(target, "201");
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitUntil([&] { return Display().find('\x1A') == std::string::npos; }));

  // A square alone: its centre.
  Press(keys::Backspace, 6);
  Type("jo70");
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitForDisplay("\x1A")) << Display() << " / " << Notice();
  EXPECT_EQ(Display().substr(16, 3), "192") << "JO70's centre, 15 E 50.5 N";
}

TEST_F(StationTest, TheNotebookAndTheCalculatorTurnTheAntennaToo) {
  StartWithStation(RotatorOnly(Dummy()));
  ASSERT_TRUE(WaitForDisplay("     0\xF8"));
  Type("qrb");
  Press(keys::Enter);
  Type("jo62qm");
  Press(keys::Enter);
  Idle();
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitForDisplay("\x1A" "203")) << "shown while the calculator waits: " << Display();
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitUntil([&] { return Display().find('\x1A') == std::string::npos; }));
  Press(keys::Esc);
  Idle();

  Press(keys::Alt('n'));
  Type("dl1abc");
  Press(keys::Enter);
  Type("kp20le");
  Press(keys::Alt('a'));
  Press(keys::Esc);
  Idle();
  ASSERT_TRUE(WaitForDisplay("\x1A" " 74")) << "the note's locator, KP20LE: " << Display();
}

TEST_F(StationTest, AltANeverCommandsBeyondTheRotatorsLimits) {
  Daemon rotctld("rotctld", {"-C", "min_az=0,max_az=180"});
  ASSERT_TRUE(rotctld.Listening());
  StartWithStation(RotatorOnly(Rotctld(rotctld.Address())));
  ASSERT_TRUE(WaitForDisplay("     0\xF8"));
  Type("sm5xyz");
  Press(keys::Space, 2);
  Type("jo59jx");
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitForNotice("Alt-A: 283\xF8 is beyond the rotator (0..180\xF8)")) << Notice();
  EXPECT_EQ(Display().find('\x1A'), std::string::npos);
  EXPECT_EQ(std::stod(rotctld.Ask("p")), 0.0) << "no command reached it";
  Press(keys::Backspace, 6);
  Type("kp20le");
  Press(keys::Alt('a'));
  ASSERT_TRUE(WaitForDisplay("\x1A")) << "a bearing within 0..180 turns it: " << Display();
}

}  // namespace
}  // namespace e2e
