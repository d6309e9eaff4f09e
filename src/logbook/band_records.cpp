#include "logbook/band_records.h"

#include "logbook/band_log.h"

namespace core {

BandContacts BandContactsForLogs(int band) {
  if (StationBandSource != nullptr) return StationBandSource(band);
  BandContacts own{ReadBandLogFile(band), {}};
  own.ownNumbers.resize(own.records.size());
  for (std::size_t i = 0; i < own.ownNumbers.size(); ++i) own.ownNumbers[i] = static_cast<int>(i + 1);
  return own;
}

std::vector<QsoRecord> BandRecordsForLogs(int band) { return BandContactsForLogs(band).records; }

std::optional<std::vector<QsoRecord>> StationRecordsForPrinting(int band) {
  if (StationBandSource == nullptr) return std::nullopt;
  std::vector<QsoRecord> records = StationBandSource(band).records;
  if (records.size() > MaxLogCapacity) records.resize(MaxLogCapacity);
  return records;
}

}  // namespace core
