// The keying outputs: COM and LPT bits and polarities, no port at all,
// AbortSend from every state, the sidetone, port switches, and the ways out
// of the program, none of which may leave a line asserted.
#include "keyer/keying_outputs.h"

#include <functional>
#include <memory>

#include "harness/test_machine.h"
#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "keyer/macros.h"
#include "keyer/morse.h"
#include "keyer/port_selection.h"
#include "keyer/send_buffer.h"
#include "keyer/timer_engine.h"
#include "keyer/timing.h"
#include "logbook/contest_header.h"
#include "platform/halt.h"
#include "platform/interrupts.h"
#include "platform/keyboard.h"
#include "platform/notices.h"
#include "platform/ports.h"
#include "platform/speaker.h"
#include "platform/timer.h"

namespace keyer::testing {
namespace {

constexpr uint16_t Com1 = 0x3FC;
constexpr uint16_t Com2 = 0x2FC;
constexpr uint16_t Lpt1 = 0x37A;

class ComTest : public KeyerTest {};

class LptTest : public KeyerTest {
 protected:
  LptTest() : KeyerTest(Lpt1) {}
};

class NoPortTest : public KeyerTest {
 protected:
  NoPortTest() : KeyerTest(0x2EC) {}  // COM4, which this machine does not have
};

TEST_F(ComTest, KeyIsDtrAndPttIsRtsAndTheOtherBitsStay) {
  EXPECT_EQ(PortName, "COM1");
  EXPECT_TRUE(CqLoopPaused.load()) << "selecting the port aborts, which holds the CQ loop";
  platform::PortOut(Com1, 0x18);  // OUT2 and a bit nobody uses
  QueueText("E");
  ASSERT_TRUE(SendAll());
  std::vector<uint8_t> values;
  for (const LineChange& change : Changes(traces.Com1())) values.push_back(change.value);
  EXPECT_EQ(values, (std::vector<uint8_t>{0x18, 0x1A, 0x1B, 0x1A, 0x18}));
  ReleasePort();
  EXPECT_EQ(platform::PortIn(Com1), 0x10) << "OUT2, DTR and RTS cleared";
}

TEST_F(LptTest, KeyIsSelectInClearedAndPttIsAutoFeedCleared) {
  EXPECT_EQ(PortName, "LPT1");
  EXPECT_EQ(platform::PortIn(Lpt1), 0x0F) << "PTT receive, key up, STROBE set by AbortSend";
  QueueText("E");
  ASSERT_TRUE(SendAll());
  std::vector<uint8_t> values;
  for (const LineChange& change : Changes(traces.Lpt1())) values.push_back(change.value);
  EXPECT_EQ(values, (std::vector<uint8_t>{0x0D, 0x05, 0x0D, 0x0F}));
  EXPECT_EQ(KeyedText(), "") << "nothing on COM1";
  ReleasePort();
  EXPECT_EQ(platform::PortIn(Lpt1), 0x0E) << "key up, PTT receive, STROBE back to idle";
}

TEST_F(NoPortTest, NothingIsWrittenButTheTextIsConsumedAtThePace) {
  EXPECT_EQ(PortName, "");
  QueueText("E");
  Ticks(12 + 4);
  EXPECT_EQ(platform::SpeakerHertz(), 500) << "the sidetone sounds";
  ASSERT_TRUE(SendAll());
  EXPECT_GT(TicksRun(), 12u + 9 + 28) << "the dot and its gaps took their time";
  AbortSend();
  ReleasePort();
  for (const std::string& trace : {traces.Com1(), traces.Com2(), traces.Lpt1()}) {
    EXPECT_FALSE(std::filesystem::exists(trace)) << trace << ": a port never selected is never opened";
  }
}

// A state to abort from, reached by ticking until the predicate holds.
struct AbortCase {
  std::string name;
  std::function<bool()> reached;
};

char Front() {
  platform::InterruptGuard masked;
  return CwSendBuffer.Empty() ? '\0' : CwSendBuffer.chars[0];
}

bool At(char front, int step, int tick) {
  return Front() == front && ElementStep.load() == step && ElementTick.load() == tick;
}

const std::vector<AbortCase>& AbortCases() {
  static const std::vector<AbortCase> cases = {
      {"lead_in", [] { return !SendBufferEmpty() && SendWaitTicks.load() == 0; }},
      {"accelerated_dot", [] { return At('E', 0, 1) && KeyerTiming.DotTicks.load() == 4; }},
      {"dot", [] { return At('A', 0, 4); }},
      {"element_gap", [] { return At('A', 1, 3); }},
      {"dash", [] { return At('A', 2, 10); }},
      {"character_gap", [] { return At('A', 3, 5); }},
      {"word_space", [] { return At(' ', 0, 2); }},
      {"waiting_in_the_cq_loop", [] { return SendBufferEmpty() && CqLoopCounter.load() > 3; }},
  };
  return cases;
}

// F1 the way the entry line sends it.
void SendMessage1() {
  platform::InterruptGuard masked;
  CqLoopPaused = false;
  CqLoopCounter = CqLoopDelay.load() - 5;
  AppendCut(CwSendBuffer, "E");
  AppendCut(CwSendBuffer, std::string_view(&EndOfCqMarker, 1));
}

// Key up, sidetone off, nothing queued, the CQ loop held; PTT drops at the
// next keyer tick and nothing is keyed any more.
template <typename Fixture>
void AbortFromEveryState(Fixture& test, uint16_t port, uint8_t keyBit, bool keyActiveLow, uint8_t pttBit,
                         bool pttActiveLow) {
  for (const AbortCase& c : AbortCases()) {
    SCOPED_TRACE(c.name);
    SetCwMessage(1, "E");
    CqLoopOn = true;
    CqLoopDelay = 300;
    CwAccel = 22;
    SetSpeed(22, KeyboardFlush::No);
    SendMessage1();
    QueueText("+E-A EE");
    int guard = 0;
    while (!c.reached() && ++guard < 3000) test.RunTicks(1);
    ASSERT_LT(guard, 3000) << "state never reached";

    AbortSend();
    auto lineActive = [port](uint8_t bit, bool activeLow) { return ((platform::PortIn(port) & bit) != 0) != activeLow; };
    EXPECT_FALSE(lineActive(keyBit, keyActiveLow)) << "key up at once";
    EXPECT_EQ(platform::SpeakerHertz(), 0);
    EXPECT_TRUE(SendBufferEmpty());
    EXPECT_TRUE(CqLoopPaused.load());
    EXPECT_EQ(CqLoopCounter.load(), 0);
    EXPECT_EQ(ElementStep.load(), 0);
    EXPECT_EQ(ElementTick.load(), 0);
    test.RunTicks(2);
    EXPECT_FALSE(lineActive(pttBit, pttActiveLow)) << "PTT off at the next keyer tick";
    for (int i = 0; i < 11 * 60; ++i) {
      test.RunTicks(1);
      if (lineActive(keyBit, keyActiveLow)) {
        ADD_FAILURE() << "keyed again after AbortSend";
        break;
      }
    }
    CqLoopOn = false;
  }
}

class ComAbortTest : public ComTest {
 public:
  void RunTicks(uint64_t count) { Ticks(count); }
};
class LptAbortTest : public LptTest {
 public:
  void RunTicks(uint64_t count) { Ticks(count); }
};

TEST_F(ComAbortTest, AbortSendFromEveryState) { AbortFromEveryState(*this, Com1, 0x01, false, 0x02, false); }

TEST_F(LptAbortTest, AbortSendFromEveryState) {
  AbortFromEveryState(*this, Lpt1, 0x08, true, 0x02, true);
  EXPECT_EQ(platform::PortIn(Lpt1) & 0x09, 0x09) << "AbortSend leaves SELECT IN and STROBE set";
}

TEST_F(ComTest, TheSidetoneFollowsTheKeyWhenOnAndIsSilentOtherwise) {
  struct SidetoneCase {
    bool on;
    uint16_t hertz;
    uint16_t heard;
  };
  for (const auto& [on, hertz, heard] : {SidetoneCase{true, 500, 500}, SidetoneCase{true, 800, 800},
                                         SidetoneCase{false, 800, 0}, SidetoneCase{true, 0, 0}}) {
    SidetoneOn = on;
    SidetoneHz = hertz;
    QueueText("T");
    for (int i = 0; i < 100 && (platform::PortIn(Com1) & 0x01) == 0; ++i) Ticks(1);
    Ticks(3);
    EXPECT_EQ(platform::SpeakerHertz(), heard) << on << " " << hertz;
    ASSERT_TRUE(SendAll());
    EXPECT_EQ(platform::SpeakerHertz(), 0) << "silent with the key up";
  }
}

TEST_F(ComTest, SwitchingPortsDropsEveryLineOfTheOldOne) {
  QueueText("TTTT");
  for (int i = 0; i < 100 && (platform::PortIn(Com1) & 0x01) == 0; ++i) Ticks(1);
  platform::PortOut(Com1, platform::PortIn(Com1) | 0x08);  // OUT2 too
  ASSERT_EQ(SelectComPort('2'), PortCommandResult::Selected);
  EXPECT_EQ(platform::PortIn(Com1), 0x00) << "DTR, RTS and OUT2 of COM1 dropped";
  EXPECT_EQ(PortName, "COM2");
  EXPECT_EQ(core::KeyerPort, Com2);
  ASSERT_TRUE(SendAll());
  std::vector<Stretch> com2 = Stretches(traces.Com2(), 0x01, false);
  EXPECT_GE(com2.size(), 5u) << "the rest is keyed on COM2";
  EXPECT_EQ(platform::PortIn(Com2), 0x00);

  ASSERT_EQ(SelectComPort('3'), PortCommandResult::NoSuchPort);
  EXPECT_EQ(PortName, "COM2") << "the port stays";
  ASSERT_EQ(SelectComPort('0'), PortCommandResult::NoSuchPort);

  ASSERT_EQ(SelectLptPort('1'), PortCommandResult::Selected);
  EXPECT_EQ(platform::PortIn(Lpt1) & 0x09, 0x09) << "an LPT port starts with the key up and STROBE set";
  EXPECT_EQ(PortName, "LPT1");
  ASSERT_EQ(SelectComPort('1'), PortCommandResult::Selected);
  EXPECT_EQ(platform::PortIn(Lpt1) & 0x0B, 0x0A) << "LPT1 released: key up, PTT receive, STROBE idle";
}

TEST_F(ComTest, TheExitProceduresDropTheLinesAndPutTheTimerBack) {
  QueueText("TTTT");
  for (int i = 0; i < 100 && (platform::PortIn(Com1) & 0x03) != 0x03; ++i) Ticks(1);
  ASSERT_EQ(platform::PortIn(Com1) & 0x03, 0x03);
  platform::RunExitProcs();
  EXPECT_EQ(platform::PortIn(Com1), 0x00);
  EXPECT_EQ(platform::GetVector(platform::TimerVector), platform::BiosTimerHandler);
  EXPECT_EQ(platform::TimerDivisor(), 65535u);
  EXPECT_FALSE(KeyerTimerInstalled());
  StopKeying();  // ShutDown may have done it already: nothing happens twice
  EXPECT_EQ(platform::TimerDivisor(), 65535u);
}

// Key and PTT down, then the program ends the way the body chooses.
void KeyDownThen(const std::function<void()>& ending) {
  QueueText("TTTTTTTT");
  for (int i = 0; i < 100 && (platform::PortIn(Com1) & 0x03) != 0x03; ++i) platform::AdvanceTicks(1);
  ending();
}

TEST_F(ComTest, ARunTimeErrorReleasesTheLinesBeforeTheReport) {
  machine.Run([] { KeyDownThen([] { platform::RunError(platform::DiskWriteError, "TEST.144", "disk full"); }); });
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(machine.ExitCode(), 101);
  EXPECT_EQ(platform::PortIn(Com1), 0x00);
  std::vector<LineChange> changes = Changes(traces.Com1());
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().value, 0x00);
  EXPECT_EQ(platform::GetVector(platform::TimerVector), platform::BiosTimerHandler);
}

TEST_F(ComTest, ATerminationSignalEndsWithTheLinesReleased) {
  machine.Run([] { KeyDownThen([] { platform::ReadKey(); }); });
  ASSERT_TRUE(machine.WaitIdle());
  EXPECT_EQ(platform::PortIn(Com1) & 0x03, 0x03);
  platform::RequestTermination();
  ASSERT_TRUE(machine.WaitEnded());
  EXPECT_EQ(platform::PortIn(Com1), 0x00);
  EXPECT_FALSE(KeyerTimerInstalled());
}

// A serial device that opens (or not) and fails after a number of changes.
class FailingLine final : public platform::LineDevice {
 public:
  FailingLine(bool opens, int workingChanges) : opens_(opens), left_(workingChanges) {}
  bool Open(std::string& whyNot) override {
    if (!opens_) whyNot = "busy";
    return opens_;
  }
  bool Apply(uint8_t, std::string& whyNot) override {
    if (left_-- > 0) return true;
    whyNot = "device unplugged";
    return false;
  }
  void SafeState() override {}
  std::string Describe() const override { return "/dev/ttyUSB0"; }

 private:
  bool opens_;
  int left_;
};

TEST_F(ComTest, AFailingDeviceIsReportedOnceAndKeyingGoesOnWithoutIt) {
  struct FailureCase {
    const char* name;
    bool opens;
    int workingChanges;
  };
  for (const auto& [name, opens, workingChanges] :
       {FailureCase{"refuses to open", false, 0}, FailureCase{"fails mid-contest", true, 6}}) {
    SCOPED_TRACE(name);
    platform::ResetNotices();
    platform::AttachLineDevice(platform::PortKind::Com, 1, std::make_unique<FailingLine>(opens, workingChanges));
    SelectPortFromRegister();
    QueueText("TEST TEST");
    for (int i = 0; i < 20000 && !SendBufferEmpty(); ++i) {
      CheckKeyingDevice();  // as the entry line does before each key
      Ticks(1);
    }
    EXPECT_TRUE(SendBufferEmpty()) << "the text was consumed";
    CheckKeyingDevice();
    EXPECT_EQ(SelectedPortKind.load(), PortKindInUse::None) << "the no-port actions took over";
    std::vector<std::string> notices = platform::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(opens ? "device unplugged" : "busy"), std::string::npos) << notices[0];
  }
}

}  // namespace
}  // namespace keyer::testing
