// Choosing the keying port, in every way the program does it: at start-up,
// by the COM and LPT commands (switching kind, port or to the same port, a
// digit of no port), when the device is lost and when it is found again,
// and letting it go at the end. None of them may raise a line.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "keyer/keyer_fixture.h"
#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"
#include "keyer/macros.h"
#include "keyer/port_selection.h"
#include "keyer/send_buffer.h"
#include "logbook/band_log.h"
#include "platform/devices/line_devices.h"
#include "platform/notices.h"
#include "platform/ports.h"

namespace keyer::testing {
namespace {

constexpr uint16_t Lpt1 = 0x37A;

// The register values of a trace file, from its first line.
std::vector<uint8_t> TraceValues(const std::string& trace) {
  platform::FlushTraceLines();
  std::ifstream in(trace);
  std::vector<uint8_t> values;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string time, port, value;
    fields >> time >> port >> value;
    values.push_back(static_cast<uint8_t>(std::stoul(value, nullptr, 16)));
  }
  return values;
}

// Which of the key and PTT lines a register value has active.
std::string ActiveLines(bool lpt, uint8_t value) {
  bool key = lpt ? (value & 0x08) == 0 : (value & 0x01) != 0;
  bool ptt = lpt ? (value & 0x02) == 0 : (value & 0x02) != 0;
  return std::string(key ? "key " : "") + (ptt ? "PTT" : "");
}

class PortSelectionTest : public KeyerTest, public ::testing::WithParamInterface<std::tuple<uint16_t, int>> {
 protected:
  PortSelectionTest() : KeyerTest(std::get<0>(GetParam())) {
    core::OperatingMode = static_cast<uint8_t>(std::get<1>(GetParam()));
    PublishEntryLine();
  }

  // Nothing is sent and PTT is off: every line of every port must have
  // stayed inactive in every value the devices were given since the last look.
  void ExpectNoLineActive(const std::string& after) {
    const std::pair<std::string, bool> ports[] = {{traces.Com1(), false}, {traces.Com2(), false}, {traces.Lpt1(), true}};
    for (std::size_t i = 0; i < 3; ++i) {
      std::vector<uint8_t> values = TraceValues(ports[i].first);
      for (std::size_t j = seen_[i]; j < values.size(); ++j) {
        EXPECT_EQ(ActiveLines(ports[i].second, values[j]), "")
            << ports[i].first << " after " << after << ": 0x" << std::hex << int{values[j]};
      }
      seen_[i] = values.size();
    }
  }

 private:
  std::size_t seen_[3] = {};
};

TEST_P(PortSelectionTest, NoWayOfChoosingOrLeavingAPortRaisesALine) {
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  const Step steps[] = {
      {"start-up", [] {}},
      {"LPT1", [] { EXPECT_EQ(SelectLptPort('1'), PortCommandResult::Selected); }},
      {"COM1", [] { EXPECT_EQ(SelectComPort('1'), PortCommandResult::Selected); }},
      {"COM2", [] { EXPECT_EQ(SelectComPort('2'), PortCommandResult::Selected); }},
      {"COM2 again", [] { EXPECT_EQ(SelectComPort('2'), PortCommandResult::Selected); }},
      {"LPT1 from COM2", [] { EXPECT_EQ(SelectLptPort('1'), PortCommandResult::Selected); }},
      {"LPT1 again", [] { EXPECT_EQ(SelectLptPort('1'), PortCommandResult::Selected); }},
      {"COM3 (no such port)", [] { EXPECT_EQ(SelectComPort('3'), PortCommandResult::NoSuchPort); }},
      {"LPT1 after nothing", [] { EXPECT_EQ(SelectLptPort('1'), PortCommandResult::Selected); }},
      {"shut-down", [] {
         AbortSend();
         ReleasePort();
       }},
  };
  for (const Step& step : steps) {
    step.run();
    Ticks(40);  // keyer and slow ticks drive PTT from the mode and the state
    ExpectNoLineActive(step.name);
  }
  EXPECT_FALSE(TraceValues(traces.Lpt1()).empty()) << "LPT1 was driven";
  EXPECT_FALSE(TraceValues(traces.Com2()).empty()) << "COM2 was driven";
}

INSTANTIATE_TEST_SUITE_P(StartOnCom1OrLpt1InSsbOrCw, PortSelectionTest,
                         ::testing::Combine(::testing::Values(uint16_t{0x3FC}, Lpt1), ::testing::Values(1, 2)));

// A serial adapter that can be pulled out and put back; it records what it
// was given while it was in.
struct Socket {
  bool plugged = true;
  int opens = 0;
  std::vector<uint8_t> applied;
};

class PluggableLine final : public platform::LineDevice {
 public:
  explicit PluggableLine(Socket& socket) : socket_(socket) {}
  bool Open(std::string& whyNot) override {
    ++socket_.opens;
    whyNot = "no such device";
    return socket_.plugged;
  }
  bool Apply(uint8_t value, std::string& whyNot) override {
    whyNot = "the device stopped answering (unplugged?)";
    if (!socket_.plugged) return false;
    socket_.applied.push_back(value);
    return true;
  }
  void SafeState() override {}
  std::string Describe() const override { return "/dev/ttyUSB0"; }

 private:
  Socket& socket_;
};

class LostDeviceTest : public KeyerTest {};

TEST_F(LostDeviceTest, AnAdapterPutBackIsUsedAgainWhenItsPortIsChosen) {
  Socket socket;
  platform::AttachLineDevice(platform::PortKind::Com, 1, std::make_unique<PluggableLine>(socket));
  platform::ResetNotices();
  ASSERT_EQ(SelectComPort('1'), PortCommandResult::Selected);
  QueueText("E");
  ASSERT_TRUE(SendAll());
  EXPECT_EQ(socket.opens, 1);
  auto keyed = [&socket] {
    int downs = 0;
    for (uint8_t value : socket.applied) downs += value & 0x01;
    return downs;
  };
  EXPECT_GT(keyed(), 0) << "keyed on the adapter";

  socket.plugged = false;  // lost in the middle of a message
  QueueText("TEST");
  for (int i = 0; i < 20000 && !SendBufferEmpty(); ++i) {
    CheckKeyingDevice();
    Ticks(1);
  }
  CheckKeyingDevice();
  EXPECT_EQ(SelectedPortKind.load(), PortKindInUse::None);
  ASSERT_EQ(platform::TakeNotices().size(), 1u);

  socket.plugged = true;  // found: the operator types COM1 again
  std::size_t before = socket.applied.size();
  ASSERT_EQ(SelectComPort('1'), PortCommandResult::Selected);
  CheckKeyingDevice();
  EXPECT_EQ(socket.opens, 2) << "opened again";
  EXPECT_EQ(SelectedPortKind.load(), PortKindInUse::Com);
  ASSERT_GT(socket.applied.size(), before);
  EXPECT_EQ(socket.applied[before] & 0x03, 0) << "the first value after the open has key and PTT down";
  int keyedBefore = keyed();
  QueueText("E");
  ASSERT_TRUE(SendAll());
  EXPECT_GT(keyed(), keyedBefore) << "keying goes on through the adapter";
  EXPECT_EQ(socket.applied.back() & 0x03, 0);
  EXPECT_FALSE(platform::HasNotices());
}

}  // namespace
}  // namespace keyer::testing
