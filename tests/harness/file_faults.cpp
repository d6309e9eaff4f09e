#include "harness/file_faults.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace harness {
namespace {

constexpr uint32_t Overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

struct Capabilities {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};

  bool Get() { return syscall(SYS_capget, &header, data) == 0; }
  bool Set() { return syscall(SYS_capset, &header, data) == 0; }
};

}  // namespace

WithoutRootOverride::WithoutRootOverride() {
  Capabilities caps;
  if (!caps.Get()) return;
  dropped_ = caps.data[0].effective & Overrides;
  if (dropped_ == 0) return;
  caps.data[0].effective &= ~dropped_;
  if (!caps.Set()) dropped_ = 0;
}

WithoutRootOverride::~WithoutRootOverride() {
  if (dropped_ == 0) return;
  Capabilities caps;
  if (!caps.Get()) return;
  caps.data[0].effective |= dropped_;
  (void)caps.Set();
}

FileSizeLimit::FileSizeLimit(uint64_t bytes) {
  handler_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &before_);
  rlimit limit = before_;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &before_);
  std::signal(SIGXFSZ, handler_);
}

}  // namespace harness
