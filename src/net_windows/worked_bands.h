#pragma once
// On which bands of the contest a call was worked: the current band's log
// in memory, the other bands' log files and the other positions' contacts
// of the station, each call by the duplicate check's compare key. Taken
// once when a window opens (the log does not change while it is open).
// Foreground only.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace net_windows {

class WorkedBands {
 public:
  // Reads the logs now. A band log that cannot be read counts as empty.
  WorkedBands();
  // Bit b - 1 set when the call was worked on band b.
  uint8_t Of(std::string_view call) const;
  static bool Has(uint8_t bands, int band) { return (bands & (1u << (band - 1))) != 0; }

 private:
  void Add(std::string_view call, int band);
  std::unordered_map<std::string, uint8_t> bands_;
};

// The other bands as the log names them ("432 1G2"), the current band as
// "*" in front when it is among them: what the lists show after a call.
std::string WorkedText(uint8_t bands, int currentBand);

}  // namespace net_windows
