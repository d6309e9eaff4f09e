#include "commands/setup_files.h"

#include <array>
#include <optional>
#include <vector>

#include "keyer/keyer_state.h"
#include "keyer/timing.h"
#include "logbook/contest_header.h"
#include "logbook/settings.h"
#include "platform/format.h"
#include "platform/halt.h"
#include "platform/interrupts.h"
#include "screen/failure_notice.h"

namespace commands {
namespace {

constexpr int SetupLineCount = 21;
constexpr std::size_t FlagWidth = 14;
constexpr std::size_t MessageWidth = 50;
constexpr double WidestFileRatio = 10.0;

std::string Flag(bool value) { return value ? "TRUE" : "FALSE"; }

std::vector<std::string> SetupFileLines() {
  std::vector<std::string> lines = {
      platform::FormatInt(keyer::CwSpeed.load()),
      platform::FormatInt(keyer::CwAccel.load()),
      platform::FormatInt(core::DatabaseMode),
      Flag(keyer::AbbrevOn.load()),
      Flag(keyer::SidetoneOn.load()),
      platform::FormatInt(keyer::SidetoneHz.load()),
      Flag(core::InstantCheckOn),
      platform::FormatScientific(keyer::DotSpaceRatio.load(), 17),
      platform::FormatInt(keyer::DashWeight.load()),
      Flag(keyer::CqLoopOn.load()),
      platform::FormatInt(keyer::CqLoopDelay.load()),
  };
  {
    platform::InterruptGuard masked;
    for (int k = 1; k <= 10; ++k) lines.push_back(keyer::CwMessages[static_cast<std::size_t>(k)].Str());
  }
  return lines;
}

// The lines of a setup file being read, counted from 1.
class SetupLines {
 public:
  explicit SetupLines(platform::TextReader& file) : file_(file) {}

  std::string Text() {
    std::string line;
    ++number_;
    if (!file_.ReadLine(line)) Fail("is missing");
    return line;
  }
  bool Flag() { return Text().substr(0, FlagWidth) == "TRUE"; }
  int64_t Integer() {
    std::optional<int64_t> value = platform::ParseInteger(FirstWord(Text()));
    if (!value) Fail("is not a whole number");
    return *value;
  }
  double Real() {
    std::optional<double> value = platform::ParseReal(FirstWord(Text()));
    if (!value) Fail("is not a number");
    return *value;
  }

 private:
  // The number that starts the line; what follows it on the line is ignored.
  static std::string FirstWord(const std::string& line) {
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    std::size_t end = line.find_first_of(" \t", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
  [[noreturn]] void Fail(std::string_view what) {
    platform::RunError(platform::InvalidNumericFormat, file_.Name(),
                       "line " + std::to_string(number_) + " " + std::string(what));
  }

  platform::TextReader& file_;
  int number_ = 0;
};

}  // namespace

std::string SetupFileText() {
  std::string text;
  for (const auto& line : SetupFileLines()) text += line + "\r\n";
  return text;
}

void WriteSetupFile(platform::FileWrites& writes, std::string_view name) {
  platform::ReplacementFile file = writes.Replace(name);
  for (const auto& line : SetupFileLines()) file.WriteLine(line);
  file.Commit();
}

void ReadSetupFields(platform::TextReader& file) {
  SetupLines lines(file);
  // The whole file is read before anything changes.
  auto speed = static_cast<uint8_t>(lines.Integer());
  auto accel = static_cast<uint8_t>(lines.Integer());
  lines.Text();  // the database mode stays the contest's
  bool abbreviations = lines.Flag();
  bool sidetone = lines.Flag();
  auto hertz = static_cast<uint16_t>(lines.Integer());
  bool instantCheck = lines.Flag();
  double ratio = lines.Real();
  auto dashWeight = static_cast<uint16_t>(lines.Integer());
  bool cqLoop = lines.Flag();
  auto cqDelay = static_cast<int32_t>(lines.Integer());
  std::array<std::string, 11> messages;
  for (int k = 1; k <= 10; ++k) messages[static_cast<std::size_t>(k)] = lines.Text().substr(0, MessageWidth);
  static_assert(SetupLineCount == 21);

  keyer::CwSpeed = speed;
  keyer::CwAccel = accel;
  keyer::AbbrevOn = abbreviations;
  // 0 Hz is no tone: the sidetone is off.
  keyer::SidetoneOn = sidetone && hertz != 0;
  keyer::SidetoneHz = hertz;
  core::InstantCheckOn = instantCheck;
  // A ratio that would stall a gap (0 or less) or stretch it absurdly is
  // not taken; the current one stays.
  if (ratio > 0 && ratio <= WidestFileRatio) keyer::DotSpaceRatio = ratio;
  keyer::DashWeight = dashWeight;
  {
    platform::InterruptGuard masked;
    // A loaded CQ loop waits for F1.
    keyer::CqLoopOn = cqLoop;
    if (cqLoop) keyer::CqLoopPaused = true;
    keyer::CqLoopDelay = cqDelay;
    for (int k = 1; k <= 10; ++k) keyer::CwMessages[static_cast<std::size_t>(k)] = messages[static_cast<std::size_t>(k)];
  }
}

bool LoadSetupFile(std::string_view name) {
  bool read = screen::RunFileJob("Not loaded", [name](platform::FileWrites&) {
    platform::TextReader file = platform::TextReader::Open(name);
    ReadSetupFields(file);
  });
  if (read) keyer::SetSpeed(keyer::CwSpeed.load());
  return read;
}

void LoadDefaultSetup() {
  if (platform::FileExists(DefaultSetupName)) (void)LoadSetupFile(DefaultSetupName);
}

void SaveDefaultSetup(platform::FileWrites& writes) { WriteSetupFile(writes, DefaultSetupName); }

}  // namespace commands
