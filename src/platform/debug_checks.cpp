#include "platform/debug_checks.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform {

bool DebugChecksOn() {
#ifdef ZENTCLOG_DEBUG_CHECKS
  return true;
#else
  return false;
#endif
}

void DebugCheck(bool holds, const char* rule) {
  if (holds || !DebugChecksOn()) return;
  constexpr const char* Prefix = "zentclog: debug check failed: ";
  [[maybe_unused]] auto written = write(STDERR_FILENO, Prefix, std::strlen(Prefix));
  written = write(STDERR_FILENO, rule, std::strlen(rule));
  written = write(STDERR_FILENO, "\n", 1);
  std::abort();
}

}  // namespace platform
