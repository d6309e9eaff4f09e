// TIME: the time check, as Alt-T gives it.
#include "commands/core_commands.h"
#include "contest/time_check.h"

namespace commands {

void RunTime(std::string_view) { contest::ConfirmClock(); }

}  // namespace commands
