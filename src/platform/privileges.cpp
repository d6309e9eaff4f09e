#include "platform/privileges.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

void DropRealTimeCapability() {
  if (getuid() == 0 || geteuid() == 0) return;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
  if (syscall(SYS_capget, &header, sets) != 0) return;
  constexpr unsigned Word = CAP_SYS_NICE / 32;
  constexpr unsigned Bit = 1U << (CAP_SYS_NICE % 32);
  if ((sets[Word].permitted & Bit) == 0) return;
  sets[Word].effective &= ~Bit;
  sets[Word].permitted &= ~Bit;
  sets[Word].inheritable &= ~Bit;
  // Capabilities belong to each thread: this one, and those it starts later.
  syscall(SYS_capset, &header, sets);
}

}  // namespace platform
