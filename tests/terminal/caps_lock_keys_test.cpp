// The Caps Lock flag the program sees, from the bytes kitty 0.26 and foot
// 1.13 send with the kitty protocol on (flags 27). In both, every event of
// the Caps Lock key itself carries the lock bit, whichever way it switches.
// The flag drives PTT on SSB: off must be seen the moment the key goes down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/test_machine.h"
#include "platform/keyboard.h"
#include "terminal/key_decoder.h"

namespace terminal {
namespace {

// kitty sends the text of a key as a third field; foot 1.13 does not.
constexpr const char* CapsPress = "\x1b[57358;65u";
constexpr const char* CapsRelease = "\x1b[57358;65:3u";

struct Step {
  const char* bytes;
  bool flag;  // the Caps Lock flag after them
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

// Feeds each step to a decoder and hands its lock reports to the keyboard
// flag the way the console does.
void RunScenario(const Scenario& scenario) {
  SCOPED_TRACE(scenario.name);
  harness::TestMachine machine;
  KeyDecoder decoder;
  decoder.SetKittyKeyboard(true);
  for (const Step& step : scenario.steps) {
    for (const InputEvent& event : decoder.Feed(step.bytes, 0)) {
      if (event.kind != InputEvent::Kind::CapsLock) continue;
      if (event.capsLockSwitched) {
        platform::ReportCapsLockSwitched(event.capsLockOn);
      } else {
        platform::ReportCapsLock(event.capsLockOn);
      }
    }
    bool flag = (platform::KeyboardFlags() & platform::CapsLockBit) != 0;
    EXPECT_EQ(flag, step.flag) << "after " << testing::PrintToString(std::string(step.bytes));
  }
}

TEST(CapsLockFromKeys, OffIsSeenWhenTheKeyGoesDownInKittyAndFoot) {
  const Scenario scenarios[] = {
      {"kitty: b typed, Caps Lock on, a, off",
       {{"\x1b[98;;98u\x1b[98;1:3u", false},
        {CapsPress, true},
        {CapsRelease, true},
        {"\x1b[97;65;65u\x1b[97;65:3u", true},
        {CapsPress, false},
        {"\x1b[97;65;65u", false},  // a typed while Caps Lock is still down: the bit lags
        {CapsRelease, false},
        {"\x1b[97:3u\x1b[98;;98u", false}}},
      {"foot: the same without the key texts",
       {{"\x1b[98u\x1b[98;1:3u", false},
        {CapsPress, true},
        {CapsRelease, true},
        {"\x1b[97;65u", true},
        {CapsPress, false},
        {CapsRelease, false},
        {"\x1b[98u", false},
        {CapsPress, true},
        {CapsRelease, true}}},
      {"fresh kitty window, Caps Lock the first key",
       {{CapsPress, true}, {CapsRelease, true}, {"\x1b[97;65;65u", true}, {CapsPress, false}, {CapsRelease, false}}},
      {"Caps Lock on before the start",
       {{"\x1b[97;65;65u\x1b[97;65:3u", false},  // found on: ignored
        {CapsPress, false},                       // switched off
        {CapsRelease, false},
        {"\x1b[98;;98u", false},
        {CapsPress, true},  // switched on by the operator
        {CapsRelease, true},
        {CapsPress, false}}},
      {"a held repeat of Caps Lock switches nothing",
       {{"\x1b[98;;98u", false}, {CapsPress, true}, {"\x1b[57358;65:2u\x1b[57358;65:2u", true}, {CapsRelease, true}}},
      {"a terminal that never sets the bit: its Caps Lock key says nothing",
       {{"\x1b[98u", false}, {"\x1b[57358u\x1b[57358;1:3u", false}, {"\x1b[97u", false}}},
  };
  for (const Scenario& scenario : scenarios) RunScenario(scenario);
}

TEST(CapsLockFromKeys, APressTurnsOverTheStateAnotherSourceRead) {
  // Polled LEDs said on before any key: the press switches it off.
  KeyDecoder decoder;
  decoder.SetKittyKeyboard(true);
  decoder.KnownCapsLock(true);
  std::vector<InputEvent> events = decoder.Feed(CapsPress, 0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, InputEvent::Kind::CapsLock);
  EXPECT_FALSE(events[0].capsLockOn);
  EXPECT_TRUE(events[0].capsLockSwitched);
}

}  // namespace
}  // namespace terminal
