#pragma once
// A machine with the keyer running on the manual timer: COM1, COM2 and LPT1
// record their lines in trace files, the entry line is a CW contact, the
// keyer timer is installed and sped up. Tests queue text, run fast ticks and
// read back what the lines did, tick by tick.
//
// Fast tick k (counted from 1 after the set-up) is a slow tick when k is a
// multiple of 11 and a keyer tick otherwise; a change made by the
// foreground between ticks k - 1 and k counts as made at tick k.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "harness/test_machine.h"

namespace keyer::testing {

struct LineChange {
  uint64_t tick;   // fast tick, from 1
  uint8_t value;   // the whole register
};

// One stretch of a line held in one state, in keyer ticks.
struct Stretch {
  bool active;
  uint64_t keyerTicks;
  friend bool operator==(const Stretch&, const Stretch&) = default;
};
std::ostream& operator<<(std::ostream& out, const Stretch& stretch);

// Keyer ticks up to and including fast tick k.
inline uint64_t KeyerTicksUpTo(uint64_t tick) { return tick - tick / 11; }

// Where the ports' traces go and how the machine is started.
struct TraceFiles {
  TraceFiles();
  ~TraceFiles();
  std::string directory;
  std::string Com1() const { return directory + "/COM1.TRC"; }
  std::string Com2() const { return directory + "/COM2.TRC"; }
  std::string Lpt1() const { return directory + "/LPT1.TRC"; }
};

class KeyerTest : public ::testing::Test {
 protected:
  // register: the contest's keying register (COM1 0x3FC, LPT1 0x37A, ...).
  explicit KeyerTest(uint16_t keyingRegister = 0x3FC);

  // Runs fast ticks on this thread.
  void Ticks(uint64_t count);
  // Ticks until CwSendBuffer is empty (at most limit ticks), then a few more
  // so PTT and the gaps settle. False when it never emptied.
  bool SendAll(uint64_t limit = 20000);
  uint64_t TicksRun() const { return ticksRun_; }

  // The changes of a trace since the set-up.
  std::vector<LineChange> Changes(const std::string& trace) const;
  // How long a line (one bit of the register) was in each state, from its
  // first activation on. activeLow: the line is active when the bit is 0.
  std::vector<Stretch> Stretches(const std::string& trace, uint8_t bit, bool activeLow) const;
  // The key line of COM1 (DTR, bit 0) as stretches.
  std::vector<Stretch> ComKey() const { return Stretches(traces.Com1(), 0x01, false); }

  // The Morse text the COM1 key line spelled, read with the current timing:
  // characters split where the key was up longer than an element gap, words
  // where it was up at least a word space.
  std::string KeyedText() const;

  std::string SendBufferText() const;

  TraceFiles traces;
  harness::TestMachine machine;

 private:
  uint64_t ticksRun_ = 0;
  std::size_t setUpLines_[3] = {0, 0, 0};
  std::size_t LinesAtSetUp(const std::string& trace) const;
};

// Machine options with the three traces behind COM1, COM2 and LPT1.
harness::TestMachineOptions TracedPorts(const TraceFiles& traces);

}  // namespace keyer::testing
