// CAPSLOCK: the Caps Lock key drives SSB PTT again (after "#" or "<" took it
// over).
#include "commands/keyer_commands.h"
#include "keyer/keyer_state.h"
#include "platform/interrupts.h"

namespace commands {

void RunCapsLock(std::string_view /*text*/) {
  platform::InterruptGuard masked;
  keyer::CapsLockPttOff = false;
}

}  // namespace commands
