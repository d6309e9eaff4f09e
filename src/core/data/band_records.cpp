#include "core/data/band_records.h"

#include <string>

#include "core/data/band_log.h"
#include "core/data/band_log_slots.h"
#include "core/data/totals.h"

namespace core {

std::vector<QsoRecord> BandRecordsForLogs(int band) {
  return StationBandSource != nullptr ? StationBandSource(band) : ReadBandLogFile(band);
}

struct StationLogInMemory::Saved {
  std::vector<QsoRecord> slots;
  std::string beyondCapacity;
  uint16_t capacity, next, current;
  std::array<WorkedSquare, WorkedSquaresCapacity + 1> squares;
  uint8_t squaresWorked;
  uint16_t ssb, cw, best;
  int32_t score;
};

StationLogInMemory::StationLogInMemory() {
  if (StationBandSource == nullptr) return;
  std::vector<QsoRecord> station = StationBandSource(CurrentBand);
  saved_ = std::make_unique<Saved>(Saved{std::move(detail::Slots()), std::move(detail::RecordsBeyondCapacity()),
                                         LogCapacity, NextIndex, CurrentIndex, WorkedSquares, SquaresWorked,
                                         QsoCountSsb, QsoCountCw, BestDistance, TotalScore});
  AllocateLog();
  int count = static_cast<int>(station.size() < MaxLogCapacity ? station.size() : MaxLogCapacity);
  detail::GrowLog(count);
  for (int i = 1; i <= count; ++i) Record(i) = station[static_cast<std::size_t>(i - 1)];
  NextIndex = static_cast<uint16_t>(count + 1);
  CurrentIndex = NextIndex;
  RecomputeTotals();
}

StationLogInMemory::~StationLogInMemory() {
  if (saved_ == nullptr) return;
  detail::Slots() = std::move(saved_->slots);
  detail::RecordsBeyondCapacity() = std::move(saved_->beyondCapacity);
  LogCapacity = saved_->capacity;
  NextIndex = saved_->next;
  CurrentIndex = saved_->current;
  WorkedSquares = saved_->squares;
  SquaresWorked = saved_->squaresWorked;
  QsoCountSsb = saved_->ssb;
  QsoCountCw = saved_->cw;
  BestDistance = saved_->best;
  TotalScore = saved_->score;
}

}  // namespace core
