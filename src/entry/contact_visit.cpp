#include "entry/contact_visit.h"

#include <cstdint>
#include <string>

#include "entry/duplicate_check.h"
#include "entry/entry_state.h"
#include "entry/log_lines.h"
#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/qso_record.h"
#include "logbook/totals.h"
#include "main_screen/main_screen.h"
#include "screen/main_layout.h"

namespace core {
namespace {

struct Visit {
  bool noted = false;
  int index = 0;
  uint32_t log = 0;  // LogGeneration() when it was noted
  QsoRecord arrival{};
};
Visit visit;

bool NotedInThisLog() { return visit.noted && visit.log == LogGeneration(); }

// The texts of the record, not the bytes behind their lengths.
bool SameContent(const QsoRecord& a, const QsoRecord& b) {
  return a.Date.View() == b.Date.View() && a.Utc.View() == b.Utc.View() && a.Call.View() == b.Call.View() &&
         a.Rs.View() == b.Rs.View() && a.Rr.View() == b.Rr.View() && a.Nrr.View() == b.Nrr.View() &&
         a.Mode.View() == b.Mode.View() && a.Loc.View() == b.Loc.View();
}

// As a completion scores it: 0 for an erased call, a duplicate of an
// earlier contact, an empty locator or the invalid mark; the distance for a
// well-formed locator; a malformed one keeps the points the contact came
// with.
int16_t PointsHeld(int index, const QsoRecord& record, int16_t arrivalPoints) {
  if (record.Call.Empty()) return 0;
  if (IsDuplicateOfEarlier(record.Call.View(), index)) return 0;
  std::string loc = record.Loc.Str();
  if (locator::LocatorIsInvalid(loc, InvalidLocatorMark)) return arrivalPoints;
  if (loc.empty() || loc == InvalidLocatorMark) return 0;
  double longitude = 0, latitude = 0, azimuth = 0;
  int16_t distance = 0;
  locator::LocatorToPosition(loc, longitude, latitude);
  locator::ComputeQrb(locator::OwnLatitude, latitude, locator::OwnLongitude, longitude, distance, azimuth);
  return distance;
}

// True when the contact or its points changed during the visit.
bool Settle() {
  QsoRecord& record = Record(visit.index);
  int16_t arrivalPoints = visit.arrival.Points;
  int16_t points = SameContent(record, visit.arrival) ? arrivalPoints : PointsHeld(visit.index, record, arrivalPoints);
  if (points == record.Points && SameContent(record, visit.arrival)) return false;
  record.Points = points;
  RecomputeTotals();
  return true;
}

}  // namespace

void NoteEntryLine() {
  if (NotedInThisLog() && visit.index == CurrentIndex) return;
  visit = {true, CurrentIndex, LogGeneration(), Record(CurrentIndex)};
}

void SettleLeftContact() {
  if (!NotedInThisLog() || visit.index == CurrentIndex) return;
  if (visit.index < NextIndex && Settle()) {
    screen::MakeLogWindowCurrent();
    int row = visit.index - CurrentIndex + screen::EntryRow;
    if (row >= 1 && row <= 8) DrawLogLine(row, visit.index);
    ShowStatistics();
  }
  visit.noted = false;
}

void SettleEntryLine() {
  if (NotedInThisLog() && visit.index == CurrentIndex && CurrentIndex < NextIndex) (void)Settle();
}

}  // namespace core
