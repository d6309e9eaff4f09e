#pragma once
// Little-endian integers as they lie in the records of the files, with no
// alignment of their own, so a record's layout is its file layout.
#include <array>
#include <cstdint>

namespace platform {

struct LeInt16 {
  std::array<uint8_t, 2> bytes{};

  LeInt16() = default;
  LeInt16(int16_t value) { Set(value); }  // NOLINT: reads like the integer it holds
  void Set(int16_t value) {
    auto raw = static_cast<uint16_t>(value);
    bytes = {static_cast<uint8_t>(raw & 0xFF), static_cast<uint8_t>(raw >> 8)};
  }
  int16_t Get() const { return static_cast<int16_t>(bytes[0] | bytes[1] << 8); }
  operator int16_t() const { return Get(); }  // NOLINT
  LeInt16& operator=(int16_t value) {
    Set(value);
    return *this;
  }
};
static_assert(sizeof(LeInt16) == 2 && alignof(LeInt16) == 1);

}  // namespace platform
