#pragma once
// A machine for the contest set-up and clock tests: the logging core's
// data, the CW messages, the port tables and the window stack at their
// start-up values, the contest named TEST on 144 MHz, and helpers that run
// a routine on the foreground, press keys and read the screen.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "harness/keys.h"
#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "keyer/keyer_state.h"
#include "keyer/port_selection.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/bios.h"
#include "platform/video_memory.h"
#include "screen/edit_field.h"
#include "screen/window_stack.h"

namespace contest::testing {

class ContestTest : public ::testing::Test {
 protected:
  explicit ContestTest(harness::TestMachineOptions options = {}) : machine(std::move(options)) {
    screen::InitWindowStack();
    screen::FieldChanged = false;
    core::AllocateLog();
    for (int k = 1; k <= 10; ++k) keyer::SetCwMessage(k, "");
    keyer::ReadPortTables();
    ResetContest();
  }

  // A new contest named TEST on 144 MHz, nothing of it typed yet.
  static void ResetContest() {
    core::ResetContestHeader();
    core::ContestName = "TEST";
    core::CurrentBand = 2;
  }

  // The serial and parallel ports the BIOS lists, read into the keyer's tables.
  static void InstallPorts(std::array<bool, 4> com, std::array<bool, 3> lpt) {
    platform::SetInstalledPorts(com.data(), lpt.data());
    keyer::ReadPortTables();
  }

  // Starts body on the foreground and waits until it asks for a key.
  void Start(std::function<void()> body) {
    machine.Run(std::move(body));
    ASSERT_TRUE(machine.WaitIdle()) << "the foreground hangs";
  }
  void Press(std::initializer_list<harness::Key> keys) {
    for (harness::Key key : keys) machine.Press(key);
    ASSERT_TRUE(machine.WaitIdle());
  }
  void Type(std::string_view text) {
    machine.Type(text);
    ASSERT_TRUE(machine.WaitIdle());
  }
  // Types text and ends the field with Enter.
  void Enter(std::string_view text) {
    machine.Type(text);
    Press({harness::keys::Enter});
  }
  void Finish() { ASSERT_TRUE(machine.WaitEnded()) << "the foreground did not end"; }

  harness::TestMachine machine;
};

// The cursor as an absolute screen position from 1.
struct ScreenPosition {
  int column, row;
  friend bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};
inline ScreenPosition CursorPosition() {
  return {platform::Video().CursorColumn() + 1, platform::Video().CursorRow() + 1};
}
inline std::ostream& operator<<(std::ostream& out, const ScreenPosition& p) {
  return out << "(" << p.column << ", " << p.row << ")";
}

// Keys from texts: "<Enter>", "<Esc>", "<Tab>", "<Up>" and "<Down>" are
// those keys, any other text is typed character by character.
inline std::vector<harness::Key> KeysOf(std::initializer_list<std::string_view> texts) {
  namespace keys = harness::keys;
  std::vector<harness::Key> result;
  for (std::string_view text : texts) {
    if (text == "<Enter>") {
      result.push_back(keys::Enter);
    } else if (text == "<Esc>") {
      result.push_back(keys::Esc);
    } else if (text == "<Tab>") {
      result.push_back(keys::Tab);
    } else if (text == "<Up>") {
      result.push_back(keys::Up);
    } else if (text == "<Down>") {
      result.push_back(keys::Down);
    } else {
      for (char c : text) result.push_back({static_cast<uint8_t>(c), 0});
    }
  }
  return result;
}

// The lines of a CR LF text file.
inline std::vector<std::string> TextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace contest::testing
