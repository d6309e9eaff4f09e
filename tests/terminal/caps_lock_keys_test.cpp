// The Caps Lock flag the program sees (it drives PTT on SSB), from the
// bytes kitty 0.26.5 and foot 1.13.1 send with the kitty protocol on
// (flags 27), captured from real X key events under Xvfb: every event
// carries the lock as it was just before it, and the lock goes on when its
// key goes down and off when the key comes up again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/test_machine.h"
#include "platform/keyboard.h"
#include "terminal/key_decoder.h"

namespace terminal {
namespace {

// One terminal's bytes for the events of the scenarios.
struct TerminalBytes {
  const char* name;
  const char* capsPressOff;  // the Caps Lock key goes down with the lock off
  const char* capsPressOn;   // ... with the lock on
  const char* capsRelease;   // it comes up (the lock is on just before, both ways)
  const char* letterOff;     // a pressed and released, the lock off
  const char* letterOn;      // the same with the lock on (A)
  const char* letterDownOn;  // a goes down, the lock on
  const char* letterUpOn;    // and comes up
};

constexpr TerminalBytes Kitty{"kitty 0.26.5",           "\x1b[57358u",     "\x1b[57358;65u",
                              "\x1b[57358;65:3u",       "\x1b[97;;97u\x1b[97;1:3u",
                              "\x1b[97;65;65u\x1b[97;65:3u", "\x1b[97;65;65u", "\x1b[97;65:3u"};
constexpr TerminalBytes Foot{"foot 1.13.1",             "\x1b[57358;1:1u",  "\x1b[57358;65:1u",
                             "\x1b[57358;65:3u",        "\x1b[97;1:1;97u\x1b[97;1:3u",
                             "\x1b[97;65:1;65u\x1b[97;65:3u", "\x1b[97;65:1;65u", "\x1b[97;65:3u"};

enum class Event { CapsPressOff, CapsPressOn, CapsRelease, LetterOff, LetterOn, LetterDownOn, LetterUpOn };

const char* BytesOf(const TerminalBytes& terminal, Event event) {
  switch (event) {
    case Event::CapsPressOff: return terminal.capsPressOff;
    case Event::CapsPressOn: return terminal.capsPressOn;
    case Event::CapsRelease: return terminal.capsRelease;
    case Event::LetterOff: return terminal.letterOff;
    case Event::LetterOn: return terminal.letterOn;
    case Event::LetterDownOn: return terminal.letterDownOn;
    case Event::LetterUpOn: return terminal.letterUpOn;
  }
  return "";
}

struct Step {
  Event event;
  bool flag;  // the Caps Lock flag (PTT) right after it
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

// Hands the decoder's lock reports to the keyboard flag as the console does.
void Report(const InputEvent& event) {
  if (!event.capsLockKnown) {
    platform::ForgetCapsLock();
  } else if (event.capsLockSwitched) {
    platform::ReportCapsLockSwitched(event.capsLockOn);
  } else {
    platform::ReportCapsLock(event.capsLockOn);
  }
}

void RunScenario(const TerminalBytes& terminal, const Scenario& scenario) {
  SCOPED_TRACE(std::string(terminal.name) + ": " + scenario.name);
  harness::TestMachine machine;
  KeyDecoder decoder;
  decoder.SetKittyKeyboard(true);
  int step = 0;
  for (const Step& s : scenario.steps) {
    for (const InputEvent& event : decoder.Feed(BytesOf(terminal, s.event), 0)) {
      if (event.kind == InputEvent::Kind::CapsLock) Report(event);
    }
    bool flag = (platform::KeyboardFlags() & platform::CapsLockBit) != 0;
    EXPECT_EQ(flag, s.flag) << "after step " << step << ": "
                            << testing::PrintToString(std::string(BytesOf(terminal, s.event)));
    ++step;
  }
}

TEST(CapsLockFromKeys, PttFollowsTheLockInEveryStartCaseOfKittyAndFoot) {
  using enum Event;
  const Scenario scenarios[] = {
      // The first press cannot tell a terminal that never sets the bit from
      // a lock going on: the flag follows at the release, which shows the bit.
      {"lock off, Caps Lock the first key",
       {{CapsPressOff, false},
        {CapsRelease, true},
        {CapsPressOn, false},  // switching off: PTT drops as the key goes down
        {CapsRelease, false},
        {LetterOff, false},
        {CapsPressOff, true},  // from now on the press itself switches on
        {CapsRelease, true},
        {LetterOn, true}}},
      {"lock off, a letter first",
       {{LetterOff, false},
        {CapsPressOff, false},
        {CapsRelease, true},
        {LetterOn, true},
        {CapsPressOn, false},
        {CapsRelease, false},
        {LetterOff, false},
        {CapsPressOff, true},
        {CapsRelease, true}}},
      // A lock left on at the start keys nothing until it has been off.
      {"lock on, Caps Lock the first key",
       {{CapsPressOn, false}, {CapsRelease, false}, {LetterOff, false}, {CapsPressOff, true}, {CapsRelease, true},
        {LetterOn, true}}},
      {"lock on, a letter first",
       {{LetterOn, false},
        {CapsPressOn, false},
        {CapsRelease, false},
        {LetterOff, false},
        {CapsPressOff, true},
        {CapsRelease, true},
        {LetterOn, true}}},
      // 40 ms apart: the terminals send the same events, only closer.
      {"lock off, on off on in quick succession",
       {{CapsPressOff, false},
        {CapsRelease, true},
        {CapsPressOn, false},
        {CapsRelease, false},
        {CapsPressOff, true},
        {CapsRelease, true},
        {LetterOn, true}}},
      {"lock off, letters typed while Caps Lock is held",
       {{CapsPressOff, false},
        {LetterDownOn, true},  // its bit shows the held press switched the lock on
        {LetterUpOn, true},
        {CapsRelease, true},
        {CapsPressOn, false},
        {LetterDownOn, false},  // still on until the key comes up: not believed
        {LetterUpOn, false},
        {CapsRelease, false},
        {LetterOff, false}}},
      // The key went down before the program saw anything: its release
      // cannot tell which way the lock went.
      {"lock on, Caps Lock held at the start",
       {{LetterOn, false}, {CapsRelease, false}, {LetterOn, false}, {CapsPressOn, false}, {CapsRelease, false}}},
  };
  for (const TerminalBytes& terminal : {Kitty, Foot}) {
    for (const Scenario& scenario : scenarios) RunScenario(terminal, scenario);
  }
}

TEST(CapsLockFromKeys, ATerminalThatNeverSetsTheBitNeverKeys) {
  // It speaks the protocol (alacritty does) but does not track the lock.
  harness::TestMachine machine;
  KeyDecoder decoder;
  decoder.SetKittyKeyboard(true);
  for (const char* bytes : {"\x1b[98u", "\x1b[57358u", "\x1b[57358;1:3u", "\x1b[97u", "\x1b[57358u"}) {
    for (const InputEvent& event : decoder.Feed(bytes, 0)) {
      if (event.kind == InputEvent::Kind::CapsLock) {
        EXPECT_FALSE(event.capsLockOn) << testing::PrintToString(std::string(bytes));
      }
    }
  }
}

TEST(CapsLockFromKeys, ATerminalThatSendsTheLockAfterTheEventIsNeverInverted) {
  // A terminal may send the lock as it is after each event: bit set on the
  // press that switches on and on its release, clear on the release that
  // switches off. The keys then read safely: off where they cannot tell.
  CapsLockFromKeys caps;
  auto on = [](std::optional<CapsLockReport> report) { return report && report->on; };
  EXPECT_FALSE(on(caps.CapsLockKey(CapsLockKeyEvent::Press, true)));  // switching on, taken for off
  EXPECT_FALSE(on(caps.CapsLockKey(CapsLockKeyEvent::Release, true)));
  EXPECT_TRUE(on(caps.OtherKey(true)));  // the next key tells
  EXPECT_FALSE(on(caps.CapsLockKey(CapsLockKeyEvent::Press, true)));
  std::optional<CapsLockReport> off = caps.CapsLockKey(CapsLockKeyEvent::Release, false);
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->on);
  EXPECT_TRUE(off->known);
}

}  // namespace
}  // namespace terminal
