#include "platform/thread_name.h"

#include <pthread.h>

#include <string>

namespace platform {

void NameThisThread(std::string_view name) {
  // The kernel keeps 15 characters and the terminating zero.
  std::string shown(name.substr(0, 15));
  pthread_setname_np(pthread_self(), shown.c_str());
}

}  // namespace platform
