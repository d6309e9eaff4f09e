#pragma once
// Checks of how the platform is used, for what its headers promise but the
// compiler cannot see (which thread, which lock). They are on in the debug
// and test builds (Debug, RelWithDebInfo) and off in a release build; a
// check that fails names the broken rule on standard error and aborts, so
// that a test or a debugger stops right there.
namespace platform {

bool DebugChecksOn();

// When checks are on and the rule does not hold: the message, then abort().
void DebugCheck(bool holds, const char* rule);

}  // namespace platform
