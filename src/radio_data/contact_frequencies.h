#pragma once
// NAME.FRQ beside the band logs: the rig's frequency at the moment each
// contact was completed, for the exports, and FM when the rig was in FM
// then (the band log can only say SSB). One line per contact, in the
// order they were completed, CR LF:
//
//   144 12 144300000        band label, contact number, Hz on the band
//   144 13 145500000 FM     ... and the rig in FM
//
// The band logs stay as they are. A line that cannot be read, or whose
// frequency is not on its band, is left out;
// of two lines for one contact the later counts (a contest logged again
// after its band log was removed).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "logbook/band_table.h"

namespace platform {
class TextReader;
}

namespace radio {

std::string ContactFrequencyFileName();  // ContestName + ".FRQ"
std::string ContactFrequencyLine(int band, int contact, int64_t hz, bool fm = false);
// The rig's modes that are FM for the log's exports: FM, FMN, WFM.
bool IsFmRigMode(std::string_view rigMode);

class ContactFrequencies {
 public:
  static ContactFrequencies Parse(std::string_view bytes);
  // The contest's file; empty when there is none.
  static ContactFrequencies Read();

  std::optional<int64_t> Of(int band, int contact) const;
  // The rig was in FM when the contact was completed.
  bool IsFm(int band, int contact) const;
  // For the ADIF export: FREQ in MHz as the band table writes it.
  std::optional<std::string> MegahertzTextOf(int band, int contact) const;
  // The frequency of the last line of the band; 0 when it has none.
  int64_t LastOnBand(int band) const;
  std::size_t Count() const { return byContact_.size(); }

 private:
  static ContactFrequencies FromReader(platform::TextReader& reader);

  std::map<std::pair<int, int>, int64_t> byContact_;
  std::map<std::pair<int, int>, bool> fm_;
  std::array<int64_t, core::BandCount + 1> lastOnBand_{};
};

// Appends one line to the contest's file and syncs it; false with what
// failed (the logger goes on without it).
bool AppendContactFrequency(int band, int contact, int64_t hz, std::string& reason, bool fm = false);

}  // namespace radio
