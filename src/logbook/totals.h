#pragma once
// The totals of a band's log: contacts by mode, score, best distance and
// the worked locator squares. The current band's are the program's
// CurrentBandTotals, known by the names below; a printed log of the whole
// station has totals of its own. Foreground only.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "logbook/qso_record.h"

namespace core {

inline constexpr int WorkedSquaresCapacity = 150;

struct WorkedSquare {
  ShortString<4> Square;  // field and square, e.g. JO65
  uint16_t Count = 0;     // contacts in it, counted afresh by the report
};

struct Totals {
  std::array<WorkedSquare, WorkedSquaresCapacity + 1> WorkedSquares{};  // 1..150
  uint8_t SquaresWorked = 0;
  uint16_t QsoCountSsb = 0;
  uint16_t QsoCountCw = 0;
  int32_t TotalScore = 0;
  uint16_t BestDistance = 0;

  // Adds a new square; false when it is there already, is not a square (two
  // letters A-R and two digits), or the table is full.
  bool AddWorkedSquare(std::string_view square);
  // A contact in the given mode (1 SSB, 2 CW).
  void Add(const QsoRecord& record, int mode);
};

// The totals of these contacts, each in the mode of its record.
Totals TotalsOf(std::span<const QsoRecord> records);

inline Totals CurrentBandTotals{};
inline std::array<WorkedSquare, WorkedSquaresCapacity + 1>& WorkedSquares = CurrentBandTotals.WorkedSquares;
inline uint8_t& SquaresWorked = CurrentBandTotals.SquaresWorked;
inline uint16_t& QsoCountSsb = CurrentBandTotals.QsoCountSsb;
inline uint16_t& QsoCountCw = CurrentBandTotals.QsoCountCw;
inline int32_t& TotalScore = CurrentBandTotals.TotalScore;
inline uint16_t& BestDistance = CurrentBandTotals.BestDistance;

// The same for the current band's totals.
bool AddWorkedSquare(std::string_view square);
// Empties the squares and sets every total to 0.
void ClearTotals();
// A new contact (mode from OperatingMode) or a loaded one (mode from its record).
void AddToTotals(const QsoRecord& record, int mode);
// Rebuilds every total from records 1..NextIndex-1.
void RecomputeTotals();

}  // namespace core
