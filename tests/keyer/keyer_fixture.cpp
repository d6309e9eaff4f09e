#include "keyer/keyer_fixture.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "keyer/keyer_state.h"
#include "keyer/macros.h"
#include "keyer/port_selection.h"
#include "keyer/timer_engine.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "logbook/settings.h"
#include "platform/clock.h"
#include "platform/devices/line_devices.h"
#include "platform/interrupts.h"
#include "platform/timer.h"

namespace keyer::testing {
namespace {

// Nanoseconds of one fast tick.
constexpr double FastTickNanoseconds = 5957.0 * 1e9 / platform::TimerInputHz;

int64_t setUpTime = 0;  // the fake clock when the set-up ended

std::vector<std::string> TraceLines(const std::string& trace) {
  platform::FlushTraceLines();
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Stretch& stretch) {
  return out << (stretch.active ? "on " : "off ") << stretch.keyerTicks;
}

TraceFiles::TraceFiles() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zentclog-keyer-XXXXXX").string();
  directory = mkdtemp(pattern.data()) != nullptr ? pattern : std::string("/tmp");
}

TraceFiles::~TraceFiles() {
  std::error_code ignored;
  if (directory != "/tmp") std::filesystem::remove_all(directory, ignored);
}

harness::TestMachineOptions TracedPorts(const TraceFiles& traces) {
  harness::TestMachineOptions options;
  options.comDevice[0] = "trace:" + traces.Com1();
  options.comDevice[1] = "trace:" + traces.Com2();
  options.lptDevice[0] = "trace:" + traces.Lpt1();
  return options;
}

KeyerTest::KeyerTest(uint16_t keyingRegister) : machine(TracedPorts(traces)) {
  core::AllocateLog();
  core::ResetContestHeader();
  core::EntryIsDupe = false;
  core::OperatingMode = 2;
  core::OwnCall = "SM5XYZ";
  core::OwnLocator = "JO89XI";
  core::KeyerPort = keyingRegister;
  ResetKeyer();
  PublishEntryLine();
  SelectPortFromRegister();
  InstallKeyerTimer();
  SpeedUpTimer();
  setUpTime = platform::MonotonicNanoseconds();
  setUpLines_[0] = LinesAtSetUp(traces.Com1());
  setUpLines_[1] = LinesAtSetUp(traces.Com2());
  setUpLines_[2] = LinesAtSetUp(traces.Lpt1());
}

std::size_t KeyerTest::LinesAtSetUp(const std::string& trace) const { return TraceLines(trace).size(); }

void KeyerTest::Ticks(uint64_t count) {
  machine.Ticks(count);
  ticksRun_ += count;
}

bool KeyerTest::SendAll(uint64_t limit) {
  for (uint64_t i = 0; i < limit; ++i) {
    if (SendBufferEmpty()) {
      Ticks(22);
      return true;
    }
    Ticks(1);
  }
  return false;
}

std::vector<LineChange> KeyerTest::Changes(const std::string& trace) const {
  std::size_t skip = trace == traces.Com1() ? setUpLines_[0] : trace == traces.Com2() ? setUpLines_[1] : setUpLines_[2];
  std::vector<std::string> lines = TraceLines(trace);
  std::vector<LineChange> changes;
  for (std::size_t i = skip; i < lines.size(); ++i) {
    std::istringstream fields(lines[i]);
    int64_t nanoseconds = 0;
    std::string port, value;
    fields >> nanoseconds >> port >> value;
    auto tick = static_cast<uint64_t>(std::llround(static_cast<double>(nanoseconds - setUpTime) / FastTickNanoseconds)) + 1;
    changes.push_back({tick, static_cast<uint8_t>(std::stoul(value, nullptr, 16))});
  }
  return changes;
}

std::vector<Stretch> KeyerTest::Stretches(const std::string& trace, uint8_t bit, bool activeLow) const {
  std::vector<Stretch> stretches;
  bool started = false;
  bool active = false;
  uint64_t since = 0;
  for (const LineChange& change : Changes(trace)) {
    bool now = ((change.value & bit) != 0) != activeLow;
    if (!started) {
      if (!now) continue;
      started = true;
    } else if (now == active) {
      continue;
    } else {
      stretches.push_back({active, KeyerTicksUpTo(change.tick) - KeyerTicksUpTo(since)});
    }
    active = now;
    since = change.tick;
  }
  return stretches;
}

std::string KeyerTest::KeyedText() const {
  static const std::pair<const char*, char> patterns[] = {
      {".-", 'A'},     {"-...", 'B'},   {"-.-.", 'C'},  {"-..", 'D'},   {".", 'E'},     {"..-.", 'F'},
      {"--.", 'G'},    {"....", 'H'},   {"..", 'I'},    {".---", 'J'},  {"-.-", 'K'},   {".-..", 'L'},
      {"--", 'M'},     {"-.", 'N'},     {"---", 'O'},   {".--.", 'P'},  {"--.-", 'Q'},  {".-.", 'R'},
      {"...", 'S'},    {"-", 'T'},      {"..-", 'U'},   {"...-", 'V'},  {".--", 'W'},   {"-..-", 'X'},
      {"-.--", 'Y'},   {"--..", 'Z'},   {".----", '1'}, {"..---", '2'}, {"...--", '3'}, {"....-", '4'},
      {".....", '5'},  {"-....", '6'},  {"--...", '7'}, {"---..", '8'}, {"----.", '9'}, {"-----", '0'},
      {"..--..", '?'}, {"--..--", '='}, {"-..-.", '/'},
  };
  auto decode = [](const std::string& elements) {
    for (const auto& [pattern, character] : patterns) {
      if (elements == pattern) return character;
    }
    return '*';
  };
  uint64_t dot = KeyerTiming.DotTicks.load();
  uint64_t elementGap = KeyerTiming.ElementGapTicks.load() + 2;
  uint64_t wordGap = KeyerTiming.CharGapTicks.load() + KeyerTiming.ElementGapTicks.load() + 5;
  std::string text, elements;
  for (const Stretch& stretch : ComKey()) {
    if (stretch.active) {
      elements += stretch.keyerTicks <= dot ? '.' : '-';
    } else if (stretch.keyerTicks > elementGap) {
      text += decode(elements);
      elements.clear();
      if (stretch.keyerTicks >= wordGap) text += ' ';
    }
  }
  if (!elements.empty()) text += decode(elements);
  return text;
}

std::string KeyerTest::SendBufferText() const {
  platform::InterruptGuard masked;
  return CwSendBuffer.Str();
}

}  // namespace keyer::testing
