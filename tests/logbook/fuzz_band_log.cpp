// The band log reader fed any bytes as TEST.144: it must load every whole
// record, keep totals that match a recount, and save the file back with
// whole records only.
#include <cstddef>
#include <cstdint>

#include "fuzz/working_directory.h"
#include "harness/must_write.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "logbook/totals.h"
#include "platform/halt.h"
#include "platform/notices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  using namespace core;
  directory.Write("TEST.144", data, size);
  ResetContestHeader();
  ContestName = "TEST";
  CurrentBand = 2;
  OperatingMode = 1;
  AllocateLog();
  ClearTotals();
  try {
    LoadBandLog();
    std::size_t whole = size / 58;
    std::size_t loaded = whole < MaxLogCapacity ? whole : MaxLogCapacity;
    fuzzing::Require(NextIndex == loaded + 1);
    fuzzing::Require(Record(NextIndex).Call.Empty());

    uint16_t ssb = QsoCountSsb, cw = QsoCountCw, best = BestDistance;
    int32_t score = TotalScore;
    uint16_t squares = SquaresWorked;
    RecomputeTotals();
    fuzzing::Require(ssb == QsoCountSsb && cw == QsoCountCw && best == BestDistance && score == TotalScore &&
                     squares == SquaresWorked);

    harness::MustWrite(SaveBandLog);
    fuzzing::Require(directory.Read("TEST.144").size() == whole * 58);
    if (NextIndex > 1) StoreContact(NextIndex - 1);
    fuzzing::Require(directory.Read("TEST.144").size() == whole * 58);
  } catch (const platform::ProgramHalt&) {
    // A run-time error is a valid end for a file that cannot be used.
  }
  platform::ResetNotices();
  return 0;
}
