#include "screen/read_key_code.h"

#include "platform/keyboard.h"

namespace screen {

uint16_t ReadKeyCode() {
  uint8_t character = platform::ReadKey();
  if (character != 0) return character;
  return static_cast<uint16_t>(platform::ReadKey() << 8);
}

}  // namespace screen
