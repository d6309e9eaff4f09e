#include "platform/devices/device_nodes.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

std::string DeviceNodeTrouble(const std::string& path) {
  if (access(path.c_str(), F_OK) != 0) {
    return errno == EACCES ? "no permission to look there" : "no such device";
  }
  if (access(path.c_str(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM)) {
    return "no permission (group dialout)";
  }
  return {};
}

}  // namespace platform
