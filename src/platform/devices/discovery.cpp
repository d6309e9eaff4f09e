// The keying devices present on this system, found from the names in /dev
// (and, for the built-in serial ports, from /sys) without opening any of
// them: an open would raise DTR and RTS on equipment that may be keyed by
// them.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <initializer_list>
#include <string_view>

#include "platform/devices/line_devices.h"
#include "platform/directory_names.h"
#include "platform/machine.h"

namespace platform {
namespace {

struct Found {
  int family;  // place of the name's prefix in the search order
  unsigned long number;
  std::string name;
};

// The number after the prefix ("ttyUSB12" → 12); false unless the rest is
// all digits.
bool NumberAfter(std::string_view name, std::string_view prefix, unsigned long& number) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
  std::string_view digits = name.substr(prefix.size());
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return error == std::errc() && end == digits.data() + digits.size();
}

std::vector<std::string> NamesIn(const std::string& directory) {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  std::vector<std::string> names = DirectoryNames(fd);
  close(fd);
  return names;
}

// Every ttyS node exists whether or not a UART is behind it; the kernel
// says which are real by a port type other than 0 (unknown).
bool UartPresent(const std::string& sysRoot, const std::string& name) {
  std::ifstream type(sysRoot + "/class/tty/" + name + "/type");
  int portType = 0;
  return static_cast<bool>(type >> portType) && portType != 0;
}

// The nodes named prefix + number, ordered by prefix as given, then by
// number (ttyUSB2 before ttyUSB10).
template <typename Accept>
std::vector<std::string> NodesNamed(const std::string& devRoot, std::initializer_list<std::string_view> prefixes,
                                    Accept accept) {
  std::vector<Found> found;
  for (const auto& name : NamesIn(devRoot)) {
    int family = 0;
    for (std::string_view prefix : prefixes) {
      unsigned long number = 0;
      if (NumberAfter(name, prefix, number) && accept(family, name)) found.push_back({family, number, name});
      ++family;
    }
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.family != b.family ? a.family < b.family : a.number < b.number;
  });
  std::vector<std::string> paths;
  for (const auto& node : found) paths.push_back(devRoot + "/" + node.name);
  return paths;
}

}  // namespace

std::vector<std::string> DiscoverSerialDevicesUnder(const std::string& devRoot, const std::string& sysRoot) {
  constexpr int BuiltInFamily = 2;
  return NodesNamed(devRoot, {"ttyUSB", "ttyACM", "ttyS"}, [&](int family, const std::string& name) {
    return family != BuiltInFamily || UartPresent(sysRoot, name);
  });
}

std::vector<std::string> DiscoverParallelDevicesUnder(const std::string& devRoot) {
  return NodesNamed(devRoot, {"parport"}, [](int, const std::string&) { return true; });
}

std::vector<std::string> DiscoverSerialDevices() { return DiscoverSerialDevicesUnder("/dev", "/sys"); }

std::vector<std::string> DiscoverParallelDevices() { return DiscoverParallelDevicesUnder("/dev"); }

}  // namespace platform
