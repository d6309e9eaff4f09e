#include "radio_data/transverters.h"

#include <algorithm>

#include "radio_data/band_plan.h"

namespace radio {
namespace {

const Transverter* TransverterOf(int band, const std::vector<Transverter>& transverters) {
  for (const Transverter& transverter : transverters) {
    if (transverter.band == band) return &transverter;
  }
  return nullptr;
}

}  // namespace

RigPosition LocateRigFrequency(int64_t rigHz, int currentBand, const std::vector<Transverter>& transverters) {
  RigPosition position;
  std::vector<std::pair<int, int64_t>> found;
  for (const Transverter& transverter : transverters) {
    bool onIf = rigHz >= transverter.ifHz && rigHz <= transverter.ifHz + TransverterIfSpanHz;
    if (onIf && OnBand(transverter.band, rigHz + transverter.offsetHz)) {
      found.emplace_back(transverter.band, rigHz + transverter.offsetHz);
    }
  }
  int direct = BandOfFrequency(rigHz);
  if (direct != 0 && TransverterOf(direct, transverters) == nullptr) found.emplace_back(direct, rigHz);
  std::sort(found.begin(), found.end());
  for (const auto& [band, hz] : found) position.candidates.push_back(band);

  auto current = std::find_if(found.begin(), found.end(), [&](const auto& entry) { return entry.first == currentBand; });
  if (current != found.end()) {
    position.band = current->first;
    position.bandHz = current->second;
  } else if (found.size() == 1) {
    position.band = found.front().first;
    position.bandHz = found.front().second;
  }
  return position;
}

int64_t RigFrequencyFor(int band, int64_t bandHz, const std::vector<Transverter>& transverters) {
  const Transverter* transverter = TransverterOf(band, transverters);
  return transverter == nullptr ? bandHz : bandHz - transverter->offsetHz;
}

bool ParseTransverter(const std::string& text, Transverter& transverter, std::string& error) {
  auto first = text.find(':');
  auto second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos) {
    error = "--xvtr=" + text + ": BAND:IF_MHZ:LO_MHZ, for example --xvtr=10G:144:10224";
    return false;
  }
  int band = BandOfName(text.substr(0, first));
  auto ifHz = ParseMegahertz(text.substr(first + 1, second - first - 1));
  auto offsetHz = ParseMegahertz(text.substr(second + 1));
  if (band == 0) {
    error = "--xvtr=" + text + ": no band " + text.substr(0, first) + " (" + BandLabelList() + ")";
    return false;
  }
  if (!ifHz || !offsetHz || *ifHz == 0) {
    error = "--xvtr=" + text + ": the IF and the LO are MHz, such as 144 or 10224";
    return false;
  }
  if (!OnBand(band, *ifHz + *offsetHz)) {
    error = "--xvtr=" + text + ": IF + LO (" + NoticeMegahertz(*ifHz + *offsetHz) + " MHz) is not on that band";
    return false;
  }
  transverter = {band, *ifHz, *offsetHz};
  return true;
}

}  // namespace radio
