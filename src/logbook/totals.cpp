#include "logbook/totals.h"

#include "logbook/band_log.h"
#include "logbook/band_table.h"

namespace core {
namespace {

// The square's place among all squares, or -1 when it is none (two letters
// A-R and two digits).
int SquareIndex(std::string_view square) {
  auto letter = [](char c) { return c >= 'A' && c <= 'R'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (square.size() != 4 || !letter(square[0]) || !letter(square[1]) || !digit(square[2]) || !digit(square[3])) {
    return -1;
  }
  return ((square[0] - 'A') * 18 + (square[1] - 'A')) * 100 + (square[2] - '0') * 10 + (square[3] - '0');
}

}  // namespace

bool Totals::AddWorkedSquare(std::string_view square) {
  int index = SquareIndex(square);
  if (index < 0 || known_.test(static_cast<std::size_t>(index))) return false;
  known_.set(static_cast<std::size_t>(index));
  WorkedSquare entry;
  entry.Square = square;
  WorkedSquares.push_back(entry);
  return true;
}

void Totals::Add(const QsoRecord& record, int mode) {
  bool counts = !record.Call.Empty();
  int points = counts ? static_cast<int>(record.Points) : 0;
  if (points > BestDistance) BestDistance = static_cast<uint16_t>(points);
  TotalScore += points;
  if (counts && AddWorkedSquare(record.Loc.View().substr(0, 4))) ++SquaresWorked;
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
