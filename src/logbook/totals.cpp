#include "logbook/totals.h"

#include "logbook/band_log.h"
#include "logbook/band_table.h"

namespace core {
namespace {

bool IsSquare(std::string_view square) {
  auto letter = [](char c) { return c >= 'A' && c <= 'R'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return square.size() == 4 && letter(square[0]) && letter(square[1]) && digit(square[2]) && digit(square[3]);
}

}  // namespace

bool Totals::AddWorkedSquare(std::string_view square) {
  // The entries fill from 1 without gaps; the first empty one ends the list.
  int index = 1;
  for (; index <= WorkedSquaresCapacity && !WorkedSquares[index].Square.Empty(); ++index) {
    if (WorkedSquares[index].Square == square) return false;
  }
  if (!IsSquare(square) || index > WorkedSquaresCapacity) return false;
  WorkedSquares[index].Square = square;
  WorkedSquares[index].Count = 0;
  return true;
}

void Totals::Add(const QsoRecord& record, int mode) {
  int points = record.Points;
  if (points > BestDistance) BestDistance = static_cast<uint16_t>(points);
  TotalScore += points;
  if (AddWorkedSquare(record.Loc.View().substr(0, 4))) ++SquaresWorked;
  if (mode == ModeSsb) {
    ++QsoCountSsb;
  } else {
    ++QsoCountCw;
  }
}

Totals TotalsOf(std::span<const QsoRecord> records) {
  Totals totals;
  for (const QsoRecord& record : records) totals.Add(record, RecordMode(record));
  return totals;
}

bool AddWorkedSquare(std::string_view square) { return CurrentBandTotals.AddWorkedSquare(square); }

void ClearTotals() { CurrentBandTotals = Totals{}; }

void AddToTotals(const QsoRecord& record, int mode) { CurrentBandTotals.Add(record, mode); }

void RecomputeTotals() { CurrentBandTotals = TotalsOf(LoggedContacts()); }

}  // namespace core
