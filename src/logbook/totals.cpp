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

bool AddWorkedSquare(std::string_view square) {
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

void ClearTotals() {
  WorkedSquares.fill(WorkedSquare{});
  SquaresWorked = 0;
  QsoCountSsb = 0;
  QsoCountCw = 0;
  TotalScore = 0;
  BestDistance = 0;
}

void AddToTotals(const QsoRecord& record, int mode) {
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

void RecomputeTotals() {
  ClearTotals();
  for (int j = 1; j < NextIndex; ++j) AddToTotals(Record(j), RecordMode(Record(j)));
}

}  // namespace core
