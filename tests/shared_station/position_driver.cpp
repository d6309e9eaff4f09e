// One position of a station as a process of its own: the whole logger on
// the headless machine in the given contest directory, joined to a real
// broker, driven line by line from standard input by a test that runs
// several of them. Each command is answered with one line (a screen with 25
// and a line ".").
//
//   type TEXT | key NAME [COUNT] | idle | screen | cells COL ROW COUNT
//   waitcells COL ROW TEXT | station | waitstation CONTACTS | running
//   quit [anyway]
//   waitinstep CONTACTS (answers "at MS STATE": the moment on the steady
//   clock, in ms, when the position was first seen in that state)
//   watchtitle EACH TOTAL (watches the title box until the position is in
//   step with TOTAL contacts of the others; answers how often the title
//   showed it in step while it lacked any of the EACH contacts of a
//   position it knew of)
//   calls BAND (the others' contacts on the band: POSITION/NUMBER=CALL ...)
//
// running answers "running", or "ended CODE" once the logger has ended.
//
// quit anyway also answers Y to the question whether to leave without
// saving. --rig= and --rot= give the position a rig and a rotator as on the
// program's command line; --writes-fail makes every write of a file fail
// as a full disk does (no file grows), for a user without root's override
// of permissions (so a directory the test made read-only takes no file).
//
// Key names: enter esc tab space backspace ctrlenter up down left right, alt-LETTER,
// alt-DIGIT, ctrl-LETTER, fN.
#include <future>
#include <optional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "harness/file_faults.h"
#include "harness/keys.h"
#include "harness/screen_capture.h"
#include "harness/test_machine.h"
#include "harness/wait_until.h"
#include "platform/foreground_events.h"
#include "radio_data/radio_options.h"
#include "radio/radio.h"
#include "shared_station/multi_op.h"
#include "shared_station/multi_op_notices.h"
#include "shared_station/station_options.h"

namespace {

using namespace std::chrono_literals;
namespace keys = harness::keys;

constexpr auto PatienceForTheStation = 60s;

bool KeyOf(const std::string& name, harness::Key& key) {
  static const std::pair<const char*, harness::Key> named[] = {
      {"enter", keys::Enter}, {"esc", keys::Esc},   {"tab", keys::Tab},          {"space", keys::Space},
      {"up", keys::Up},       {"down", keys::Down}, {"backspace", keys::Backspace}, {"ctrlenter", keys::CtrlEnter},
      {"left", keys::Left},   {"right", keys::Right},
  };
  for (const auto& [text, value] : named) {
    if (name == text) {
      key = value;
      return true;
    }
  }
  if (name.size() == 5 && name.starts_with("alt-")) {
    char c = name[4];
    key = c >= '0' && c <= '9' ? keys::AltDigit(c - '0') : keys::Alt(c);
    return true;
  }
  if (name.size() == 6 && name.starts_with("ctrl-")) {
    key = keys::Ctrl(name[5]);
    return true;
  }
  if (name.size() >= 2 && name[0] == 'f') {
    key = keys::F(std::stoi(name.substr(1)));
    return true;
  }
  return false;
}

// The station as the foreground sees it, read on the foreground; without
// the score (which the station sums again after every change) when it is
// asked for often.
std::string StationState(bool withScore = true) {
  auto answer = std::make_shared<std::promise<std::string>>();
  std::future<std::string> result = answer->get_future();
  platform::PostForegroundEvent([answer, withScore] {
    shared_station::Station* station = core::CurrentStation();
    if (station == nullptr) {
      answer->set_value("none");
      return;
    }
    std::ostringstream text;
    text << "contacts " << station->RemoteContactCount() << " instep " << station->InStep() << " all "
         << station->HoldsAllAnnounced();
    if (withScore) text << " score " << station->StationScore();
    answer->set_value(text.str());
  });
  if (result.wait_for(10s) != std::future_status::ready) return "busy";
  return result.get();
}

// One look at the title box and what the position holds, on the foreground.
struct TitleSample {
  bool shownInStep = false;  // the name bright, and nothing waits to be drawn
  bool done = false;         // in step with the whole station
  std::string lacking;       // a position it knows of with fewer than each contacts
};

TitleSample LookAtTitle(int each, std::size_t total) {
  auto answer = std::make_shared<std::promise<TitleSample>>();
  std::future<TitleSample> result = answer->get_future();
  platform::PostForegroundEvent([answer, each, total] {
    TitleSample sample;
    shared_station::Station* station = core::CurrentStation();
    if (station == nullptr) {
      answer->set_value(sample);
      return;
    }
    sample.shownInStep = harness::AttributeAt(4, 2) == 0x4E && !core::WaitingStationNews().titleStale;
    std::map<std::string, int> held;
    for (const auto& [name, state] : station->Positions()) held[name];
    for (int band = 1; band <= 8; ++band) {
      for (const shared_station::RemoteContact* contact : station->ContactsOnBand(band)) ++held[contact->position];
    }
    held.erase(station->Position());
    for (const auto& [name, count] : held) {
      if (count != each) sample.lacking = name + " has " + std::to_string(count) + " of " + std::to_string(each);
    }
    sample.done = sample.shownInStep && station->InStep() && station->RemoteContactCount() == total;
    answer->set_value(sample);
  });
  if (result.wait_for(10s) != std::future_status::ready) return {};
  return result.get();
}

std::string WatchTitle(int each, std::size_t total) {
  int samples = 0, shown = 0, wrong = 0;
  std::string first;
  TitleSample sample;
  harness::WaitUntil(
      [&] {
        sample = LookAtTitle(each, total);
        ++samples;
        shown += sample.shownInStep;
        if (sample.shownInStep && !sample.lacking.empty() && wrong++ == 0) first = sample.lacking;
        return sample.done;
      },
      std::chrono::duration_cast<std::chrono::milliseconds>(PatienceForTheStation), 1ms);
  return std::string(sample.done ? "done" : "unfinished") + " samples " + std::to_string(samples) + " shown " +
         std::to_string(shown) + " wrong " + std::to_string(wrong) + (first.empty() ? "" : " first: " + first);
}

std::string OthersCalls(int band) {
  auto answer = std::make_shared<std::promise<std::string>>();
  std::future<std::string> result = answer->get_future();
  platform::PostForegroundEvent([answer, band] {
    std::string text;
    if (shared_station::Station* station = core::CurrentStation()) {
      for (const shared_station::RemoteContact* contact : station->ContactsOnBand(band)) {
        text += contact->position + "/" + std::to_string(contact->number) + "=" + contact->record.Call.Str() + " ";
      }
    }
    answer->set_value(text);
  });
  if (result.wait_for(10s) != std::future_status::ready) return "busy";
  return result.get();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string directory;
  bool writesFail = false;
  std::vector<std::string> radioRest, rest, others;
  for (const std::string& arg : args) {
    if (arg.starts_with("--dir=")) {
      directory = arg.substr(6);
    } else if (arg == "--writes-fail") {
      writesFail = true;
    } else {
      radioRest.push_back(arg);
    }
  }
  std::string error;
  radio::RadioConfig radioConfig;
  if (directory.empty() || !radio::ParseRadioOptions(radioRest, radioConfig, rest, error) ||
      !shared_station::ParseStationOptions(rest, shared_station::ConfiguredStation, others, error) ||
      others.size() != 1) {
    std::cerr << "usage: position_driver --dir=DIR --net=URL --position=NAME [--rig=M] [--rot=M] [--writes-fail] "
                 "CONTEST "
              << error << "\n";
    return 2;
  }
  radio::Configure(radioConfig);
  // Before any thread starts, so that every thread has them.
  std::optional<harness::WithoutRootOverride> asAnyUser;
  std::optional<harness::FileSizeLimit> diskFull;
  if (writesFail) {
    asAnyUser.emplace();
    diskFull.emplace(0);
  }
  harness::TestMachineOptions options;
  options.workingDirectory = directory;
  harness::TestMachine machine(options);
  std::string contest = others[0];
  machine.Run([contest] { core::StartUp(contest); });
  machine.WaitIdle(10000);
  std::cout << "ready" << std::endl;

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "type") {
      machine.Type(line.size() > 5 ? line.substr(5) : "");
      std::cout << "ok" << std::endl;
    } else if (command == "key") {
      std::string name;
      int count = 1;
      words >> name >> count;
      harness::Key key{};
      if (!KeyOf(name, key)) {
        std::cout << "unknown key " << name << std::endl;
        continue;
      }
      machine.Press(key, count < 1 ? 1 : count);
      std::cout << "ok" << std::endl;
    } else if (command == "idle") {
      std::cout << (machine.WaitIdle(30000) ? "ok" : "hung") << std::endl;
    } else if (command == "screen") {
      for (int row = 1; row <= 25; ++row) std::cout << harness::ScreenLine(row) << "\n";
      std::cout << "." << std::endl;
    } else if (command == "cells" || command == "waitcells") {
      int column = 0, row = 0, count = 0;
      std::string expected;
      if (command == "cells") {
        words >> column >> row >> count;
      } else {
        words >> column >> row;
        std::getline(words, expected);
        if (!expected.empty()) expected.erase(0, 1);
        count = static_cast<int>(expected.size());
        machine.WaitIdle(30000);
        harness::WaitUntil([&] { return harness::ScreenBytes(column, row, count) == expected; }, 30s);
      }
      std::cout << harness::ScreenBytes(column, row, count) << std::endl;
    } else if (command == "station") {
      std::cout << StationState() << std::endl;
    } else if (command == "waitstation") {
      std::size_t contacts = 0;
      words >> contacts;
      std::string wanted = "contacts " + std::to_string(contacts) + " instep 1 all 1 ";
      std::string state;
      harness::WaitUntil(
          [&] {
            machine.WaitIdle(1000);
            state = StationState();
            return state.starts_with(wanted);
          },
          std::chrono::duration_cast<std::chrono::milliseconds>(PatienceForTheStation));
      std::cout << state << std::endl;
    } else if (command == "running") {
      std::cout << (machine.Ended() ? "ended " + std::to_string(machine.ExitCode()) : std::string("running"))
                << std::endl;
    } else if (command == "waitinstep") {
      // Polled without waiting for the machine to be idle, so that the
      // moment is the one the foreground first showed it.
      std::size_t contacts = 0;
      words >> contacts;
      std::string wanted = "contacts " + std::to_string(contacts) + " instep 1 all 1";
      std::string state;
      std::chrono::steady_clock::time_point seen;
      harness::WaitUntil(
          [&] {
            state = StationState(false);
            seen = std::chrono::steady_clock::now();
            return state == wanted;
          },
          std::chrono::duration_cast<std::chrono::milliseconds>(PatienceForTheStation), 1ms);
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(seen.time_since_epoch()).count();
      std::cout << "at " << ms << " " << state << std::endl;
    } else if (command == "watchtitle") {
      int each = 0;
      std::size_t total = 0;
      words >> each >> total;
      std::cout << WatchTitle(each, total) << std::endl;
    } else if (command == "calls") {
      int band = 0;
      words >> band;
      std::cout << OthersCalls(band) << std::endl;
    } else if (command == "quit") {
      std::string anyway;
      words >> anyway;
      machine.Press(keys::Alt('x'));
      machine.Type("y");
      if (anyway == "anyway" && machine.WaitIdle(30000) && !machine.Ended()) machine.Type("y");
      bool ended = machine.WaitEnded(30000);
      std::cout << (ended ? "ended " + std::to_string(machine.ExitCode()) : std::string("running")) << std::endl;
      if (ended) return 0;
    } else {
      std::cout << "unknown command " << command << std::endl;
    }
  }
  return 0;
}
