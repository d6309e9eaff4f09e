#include "screen/read_key_code.h"

#include "platform/keyboard.h"

namespace screen {

uint16_t ReadKeyCode() {
  uint8_t character = platform::ReadKey();
  if (character != 0) return character;
  return ExtendedKeyCode(platform::ReadKey());
}

}  // namespace screen
