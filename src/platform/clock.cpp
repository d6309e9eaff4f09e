#include "platform/clock.h"

#include <atomic>
#include <ctime>

#include "platform/interrupts.h"

namespace platform {
namespace {

constexpr int64_t NsPerSecond = 1'000'000'000;
constexpr int64_t NsPerDay = 86'400 * NsPerSecond;

std::atomic<int64_t> offsetNs{0};
std::atomic<bool> fakeInUse{false};
std::atomic<int64_t> fakeUtcNs{0};
std::atomic<int64_t> fakeMonotonicNs{0};

int64_t SystemNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<int64_t>(now.tv_sec) * NsPerSecond + now.tv_nsec;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

int64_t ProgramUtcNanoseconds() {
  int64_t base = fakeInUse ? fakeUtcNs.load() : SystemNs(CLOCK_REALTIME);
  return base + offsetNs.load();
}

int64_t MonotonicNanoseconds() { return fakeInUse ? fakeMonotonicNs.load() : SystemNs(CLOCK_MONOTONIC); }

DateTime ProgramDateTime() { return DateTimeOf(ProgramUtcNanoseconds()); }

int64_t UtcNanosecondsOf(const DateTime& t) {
  int64_t days = DaysFromCivil(t.year, t.month, t.day);
  int64_t seconds = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  return seconds * NsPerSecond + static_cast<int64_t>(t.hundredths) * (NsPerSecond / 100);
}

DateTime DateTimeOf(int64_t ns) {
  int64_t days = ns >= 0 ? ns / NsPerDay : -((-ns + NsPerDay - 1) / NsPerDay);
  int64_t inDay = ns - days * NsPerDay;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  int64_t seconds = inDay / NsPerSecond;
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  t.hundredths = static_cast<int>(inDay % NsPerSecond / (NsPerSecond / 100));
  return t;
}

bool SetProgramDate(int year, int month, int day) {
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    return false;
  }
  int64_t now = ProgramUtcNanoseconds();
  DateTime target = DateTimeOf(now);
  int64_t subsecond = now - UtcNanosecondsOf(target) + static_cast<int64_t>(target.hundredths) * (NsPerSecond / 100);
  target.year = year;
  target.month = month;
  target.day = day;
  target.hundredths = 0;
  InterruptGuard masked;  // the ticks draw the clock
  offsetNs += UtcNanosecondsOf(target) + subsecond - now;
  return true;
}

bool SetProgramTime(int hour, int minute, int second, int hundredths) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || hundredths < 0 ||
      hundredths > 99) {
    return false;
  }
  int64_t now = ProgramUtcNanoseconds();
  DateTime target = DateTimeOf(now);
  target.hour = hour;
  target.minute = minute;
  target.second = second;
  target.hundredths = hundredths;
  InterruptGuard masked;  // the ticks draw the clock
  offsetNs += UtcNanosecondsOf(target) - now;
  return true;
}

int64_t ClockOffsetNanoseconds() { return offsetNs.load(); }

void SetClockOffsetNanoseconds(int64_t offset) {
  InterruptGuard masked;  // the ticks draw the clock
  offsetNs = offset;
}

void UseFakeClock(int64_t utcNanoseconds) {
  fakeUtcNs = utcNanoseconds;
  fakeMonotonicNs = 1'000 * NsPerSecond;
  fakeInUse = true;
}

void AdvanceFakeClock(int64_t nanoseconds) {
  fakeUtcNs += nanoseconds;
  fakeMonotonicNs += nanoseconds;
}

bool FakeClockInUse() { return fakeInUse.load(); }

void ResetClock() {
  fakeInUse = false;
  offsetNs = 0;
}

}  // namespace platform
