#pragma once
// The correction of the clock that the time check sets (the program's
// clock is the system's UTC plus it; the system clock is never changed) is
// kept in CLOCK.DAT in the contest directory, so that the contacts of the
// next run are stamped with it too. One text line: the correction in
// milliseconds, "+12500" or "-4250".
#include <optional>
#include <string_view>

namespace contest {

inline constexpr std::string_view ClockCorrectionFile = "CLOCK.DAT";

// At start-up: a kept correction is applied, and the notice line says so;
// a file that holds none is named in a notice and the system's UTC is used.
void LoadClockCorrection();
// After the time check: keeps the correction in force (removes the file
// when there is none). A file that cannot be written is announced.
void SaveClockCorrection();

// The correction a line of the file gives, in nanoseconds (nothing for a
// line that is no correction).
std::optional<int64_t> ClockCorrectionOf(std::string_view line);

}  // namespace contest
