#include "logbook/band_records.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "logbook/band_log.h"
#include "logbook/band_log_slots.h"
#include "logbook/totals.h"

namespace core {

BandContacts BandContactsForLogs(int band) {
  if (StationBandSource != nullptr) return StationBandSource(band);
  BandContacts own{ReadBandLogFile(band), {}};
  own.ownNumbers.resize(own.records.size());
  for (std::size_t i = 0; i < own.ownNumbers.size(); ++i) own.ownNumbers[i] = static_cast<int>(i + 1);
  return own;
}

std::vector<QsoRecord> BandRecordsForLogs(int band) { return BandContactsForLogs(band).records; }

namespace {

// What the station's log in memory set aside; none while it is not there.
struct OwnLog {
  std::vector<QsoRecord> slots;
  std::string beyondCapacity;
  std::set<int> waiting;
  uint16_t next, current;
  std::array<WorkedSquare, WorkedSquaresCapacity + 1> squares;
  uint8_t squaresWorked;
  uint16_t ssb, cw, best;
  int32_t score;
};
std::unique_ptr<OwnLog> lent;

}  // namespace

StationLogInMemory::StationLogInMemory() {
  if (StationBandSource == nullptr || lent) return;
  std::vector<QsoRecord> station = StationBandSource(CurrentBand).records;
  std::size_t count = station.size() < MaxLogCapacity ? station.size() : MaxLogCapacity;
  std::vector<QsoRecord> slots(count + 2);
  for (std::size_t i = 1; i <= count; ++i) slots[i] = station[i - 1];
  slots[count + 1] = BlankRecord(static_cast<int>(count + 1));
  // The contacts waiting to be stored wait on: nothing of the station's
  // log may reach this position's band log file.
  lent = std::make_unique<OwnLog>(OwnLog{std::exchange(detail::Slots(), std::move(slots)),
                                         std::exchange(detail::RecordsBeyondCapacity(), {}),
                                         std::exchange(detail::WaitingContacts(), {}), NextIndex, CurrentIndex,
                                         WorkedSquares, SquaresWorked, QsoCountSsb, QsoCountCw, BestDistance,
                                         TotalScore});
  NextIndex = static_cast<uint16_t>(count + 1);
  CurrentIndex = NextIndex;
  RecomputeTotals();
}

StationLogInMemory::~StationLogInMemory() { PutBackOwnLog(); }

void PutBackOwnLog() {
  if (!lent) return;
  std::unique_ptr<OwnLog> own = std::move(lent);
  detail::Slots() = std::move(own->slots);
  detail::RecordsBeyondCapacity() = std::move(own->beyondCapacity);
  detail::WaitingContacts() = std::move(own->waiting);
  NextIndex = own->next;
  CurrentIndex = own->current;
  WorkedSquares = own->squares;
  SquaresWorked = own->squaresWorked;
  QsoCountSsb = own->ssb;
  QsoCountCw = own->cw;
  BestDistance = own->best;
  TotalScore = own->score;
}

}  // namespace core
