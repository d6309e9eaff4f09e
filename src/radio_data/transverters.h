#pragma once
// Transverters: a band worked through a transverter is tuned on the rig at
// its IF, and the band frequency is the rig frequency plus the offset
// (--xvtr=10G:144:10224: the rig's 144.200 MHz is 10368.200 MHz). A
// transverter takes the rig frequencies from its IF to 2 MHz above it.
// Several bands may share one IF; then the logger's current band tells
// which of them the rig is on.
#include <cstdint>
#include <string>
#include <vector>

namespace radio {

inline constexpr int64_t TransverterIfSpanHz = 2'000'000;

struct Transverter {
  int band = 0;          // 1..8
  int64_t ifHz = 0;      // the rig frequency of the IF's lower end
  int64_t offsetHz = 0;  // added to the rig frequency
};

// What a rig frequency means for the log.
struct RigPosition {
  int band = 0;         // 0: outside every band, or on an IF of several bands
  int64_t bandHz = 0;   // the frequency on that band
  std::vector<int> candidates;  // the bands the frequency may mean
};

// The bands a rig frequency may mean: each transverter whose IF window
// holds it, and the band that holds it directly unless that band is worked
// through a transverter. The current band wins among several; otherwise
// one alone is the band, and several leave it open.
RigPosition LocateRigFrequency(int64_t rigHz, int currentBand, const std::vector<Transverter>& transverters);
// The rig frequency that gives bandHz on the band.
int64_t RigFrequencyFor(int band, int64_t bandHz, const std::vector<Transverter>& transverters);

// "BAND:IF_MHZ:LO_MHZ" of --xvtr=; false with the reason. The offset must
// bring the IF onto the band.
bool ParseTransverter(const std::string& text, Transverter& transverter, std::string& error);

}  // namespace radio
