#pragma once
// The totals of the current band: contacts by mode, score, best distance
// and the worked locator squares. Foreground only.
#include <array>
#include <cstdint>
#include <string_view>

#include "logbook/qso_record.h"

namespace core {

inline constexpr int WorkedSquaresCapacity = 150;

struct WorkedSquare {
  ShortString<4> Square;  // field and square, e.g. JO65
  uint16_t Count = 0;     // contacts in it, counted afresh by the report
};
inline std::array<WorkedSquare, WorkedSquaresCapacity + 1> WorkedSquares{};  // 1..150

inline uint8_t SquaresWorked = 0;
inline uint16_t QsoCountSsb = 0;
inline uint16_t QsoCountCw = 0;
inline int32_t TotalScore = 0;
inline uint16_t BestDistance = 0;

// Adds a new square; false when it is there already, is not a square (two
// letters A-R and two digits), or the table is full.
bool AddWorkedSquare(std::string_view square);
// Empties the squares and sets every total to 0.
void ClearTotals();
// A new contact (mode from OperatingMode) or a loaded one (mode from its record).
void AddToTotals(const QsoRecord& record, int mode);
// Rebuilds every total from records 1..NextIndex-1.
void RecomputeTotals();

}  // namespace core
