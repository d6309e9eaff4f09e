#include "platform/devices/trace_format.h"

namespace platform {
namespace {

constexpr char HexDigits[] = "0123456789abcdef";

struct Line {
  char* buffer;
  std::size_t length = 0;

  void Put(char c) {
    if (length + 1 < TraceLineSize) buffer[length++] = c;
  }
  void Text(const char* text) {
    for (; *text != '\0'; ++text) Put(*text);
  }
  void Decimal(int64_t value) {
    if (value < 0) {
      Put('-');
      value = -value;
    }
    char digits[20];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && count < 20);
    while (count > 0) Put(digits[--count]);
  }
  void Hex(unsigned value, int atLeast) {
    char digits[8];
    int count = 0;
    do {
      digits[count++] = HexDigits[value & 0xF];
      value >>= 4;
    } while ((value > 0 || count < atLeast) && count < 8);
    while (count > 0) Put(digits[--count]);
  }
};

}  // namespace

std::size_t FormatTraceLine(char* buffer, int64_t nanoseconds, uint16_t keyingRegister, uint8_t value,
                            const char* marker) {
  Line line{buffer};
  line.Decimal(nanoseconds);
  line.Text(" 0x");
  line.Hex(keyingRegister, 1);
  line.Text(" 0x");
  line.Hex(value, 2);
  line.Text(marker);
  line.Put('\n');
  return line.length;
}

}  // namespace platform
