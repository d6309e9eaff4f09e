#pragma once
// How an operation on a device went.
#include <string>
#include <utility>

namespace radio {

struct DeviceResult {
  enum class Kind {
    Done,
    Refused,  // the device refused this one request (a frequency it cannot tune); it still works
    Failed,   // the device or its connection failed: closed and opened again
  };
  Kind kind = Kind::Done;
  std::string reason;

  bool Ok() const { return kind == Kind::Done; }
  bool LinkFailed() const { return kind == Kind::Failed; }
  static DeviceResult Done() { return {}; }
  static DeviceResult Refused(std::string why) { return {Kind::Refused, std::move(why)}; }
  static DeviceResult Failed(std::string why) { return {Kind::Failed, std::move(why)}; }
};

}  // namespace radio
