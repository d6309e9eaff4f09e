#pragma once
// Contest files of a realistic size for the benchmarks: a 144 MHz log of
// contacts spread over Europe and a call/locator database, made from a fixed
// seed so that every run measures the same files.
#include <cstdint>
#include <random>
#include <string>

#include "locator/geometry.h"
#include "logbook/qso_record.h"
#include "platform/format.h"

namespace bench {

inline std::string RandomLocator(std::mt19937& random) {
  // Fields I..L and J..P cover Europe and its neighbours.
  std::string loc;
  loc += static_cast<char>('I' + random() % 4);
  loc += static_cast<char>('J' + random() % 7);
  loc += static_cast<char>('0' + random() % 10);
  loc += static_cast<char>('0' + random() % 10);
  loc += static_cast<char>('A' + random() % 24);
  loc += static_cast<char>('A' + random() % 24);
  return loc;
}

inline std::string RandomCall(std::mt19937& random) {
  static const char* prefixes[] = {"SM", "OH", "LA", "OZ", "DL", "DK", "PA", "ON", "F", "G", "OK", "OM", "SP", "HA", "YU", "S5", "9A", "I", "EA", "LY"};
  std::string call = prefixes[random() % 20];
  call += static_cast<char>('0' + random() % 10);
  for (int k = 0, n = 2 + static_cast<int>(random() % 2); k < n; ++k) call += static_cast<char>('A' + random() % 26);
  return call;
}

inline std::string ContestFile() {
  return "SM5ABC\r\nJO89XI\r\nSM5ABC\r\nHOME 1\r\nHILL 2\r\nSINGLE-OP\r\n1020\r\n0\r\nAU\r\n2\r\nBENCH\r\n";
}

inline std::string BandLog(int contacts) {
  std::mt19937 random(7);
  std::string bytes;
  for (int i = 1; i <= contacts; ++i) {
    core::QsoRecord record = core::BlankRecord(i);
    record.Date = "221226";
    record.Utc = "1200";
    record.Call = RandomCall(random);
    record.Rs = "599";
    record.Rr = "599";
    record.Nrr = platform::FormatInt(1 + random() % 999, 3);
    record.Mode = "CW ";
    std::string loc = RandomLocator(random);
    record.Loc = loc;
    record.Points = static_cast<int16_t>(100 + random() % 1500);
    bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  return bytes;
}

inline std::string Database(int entries) {
  std::mt19937 random(11);
  std::string text;
  for (int i = 0; i < entries; ++i) {
    std::string call = RandomCall(random);
    call.resize(8, ' ');
    text += call + RandomLocator(random) + static_cast<char>(1 + random() % 250 % 0x0C) + "\r\n";
  }
  return text;
}

}  // namespace bench
