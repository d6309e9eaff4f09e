// The clock correction kept in CLOCK.DAT: what a line of it means, and that
// a correction made by the time check is there at the next start.
#include "contest/clock_correction.h"

#include <optional>
#include <string>
#include <vector>

#include "contest/time_check.h"
#include "contest_fixture.h"
#include "platform/clock.h"
#include "platform/notices.h"

namespace contest::testing {
namespace {

namespace keys = harness::keys;

TEST(ClockCorrection, ALineIsMillisecondsOrNoCorrection) {
  constexpr int64_t Ms = 1'000'000;
  const std::vector<std::pair<std::string, std::optional<int64_t>>> cases = {
      {"+12500", 12'500 * Ms}, {"-4250", -4'250 * Ms}, {" 0 ", 0},           {"12.5", std::nullopt},
      {"", std::nullopt},      {"abc", std::nullopt},  {"+-5", std::nullopt}, {"99999999999999", std::nullopt},
  };
  for (const auto& [line, correction] : cases) EXPECT_EQ(ClockCorrectionOf(line), correction) << line;
}

class ClockCorrectionTest : public ContestTest {};

TEST_F(ClockCorrectionTest, TheTimeChecksCorrectionIsKeptAndAppliedAtTheNextStart) {
  Start([] { ConfirmClock(); });
  Type("1234");
  Press({keys::Enter, keys::Enter});
  Finish();
  EXPECT_EQ(machine.ReadFile("CLOCK.DAT"), "+2040000\r\n") << "34 minutes ahead of the system's UTC";

  // The next run starts with the system's clock and reads the file.
  platform::SetClockOffsetNanoseconds(0);
  platform::ResetNotices();
  LoadClockCorrection();
  EXPECT_EQ(platform::ProgramDateTime().minute, 34);
  EXPECT_EQ(platform::TakeNotices(), std::vector<std::string>{"UTC corrected by +2040.000 s, as set before (CLOCK.DAT)"});

  // Set back to the system's time: nothing left to keep.
  Start([] { ConfirmClock(); });
  Type("1200");
  Press({keys::Enter, keys::Enter});
  Finish();
  EXPECT_FALSE(machine.FileExists("CLOCK.DAT"));
}

TEST_F(ClockCorrectionTest, AFileWithoutACorrectionIsNamedAndTheSystemsUtcUsed) {
  machine.WriteFile("CLOCK.DAT", "soon\r\n");
  platform::ResetNotices();
  LoadClockCorrection();
  EXPECT_EQ(platform::ClockOffsetNanoseconds(), 0);
  EXPECT_EQ(platform::TakeNotices(),
            std::vector<std::string>{"CLOCK.DAT holds no clock correction: the system's UTC is used"});
}

}  // namespace
}  // namespace contest::testing
