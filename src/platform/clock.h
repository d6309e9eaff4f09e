#pragma once
// The program's clock: UTC from the system, plus a program-local offset
// that the time check sets (the system clock is never changed). Tests use
// a fake clock that moves only when told to (or with the manual timer).
#include <cstdint>

namespace platform {

struct DateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int hundredths = 0;
};

// Nanoseconds since 1970-01-01 00:00 UTC, offset included.
int64_t ProgramUtcNanoseconds();
DateTime ProgramDateTime();
// Steady time for intervals and deadlines (never offset, never faked backwards).
int64_t MonotonicNanoseconds();

// Makes the program's clock show this date and time from now on, by
// setting the offset. False for an impossible date or time.
bool SetProgramDate(int year, int month, int day);
bool SetProgramTime(int hour, int minute, int second, int hundredths);
int64_t ClockOffsetNanoseconds();
// The offset as kept from an earlier run.
void SetClockOffsetNanoseconds(int64_t offset);

// The fake clock: both the UTC and the monotonic readings move together.
void UseFakeClock(int64_t utcNanoseconds);
void AdvanceFakeClock(int64_t nanoseconds);
bool FakeClockInUse();
// Back to the system clock, offset 0.
void ResetClock();

int64_t UtcNanosecondsOf(const DateTime& dateTime);
DateTime DateTimeOf(int64_t utcNanoseconds);

}  // namespace platform
