#pragma once
// The totals of a band's log: contacts by mode, score, best distance and
// the worked locator squares. The current band's are the program's
// CurrentBandTotals, known by the names below; a printed log of the whole
// station has totals of its own. Foreground only.
#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "logbook/qso_record.h"

namespace core {

// Every square there is: AA00 to RR99.
inline constexpr int SquaresOnEarth = 18 * 18 * 100;

struct WorkedSquare {
  ShortString<4> Square;  // field and square, e.g. JO65
  uint16_t Count = 0;     // contacts in it, counted afresh by the report
};

struct Totals {
  // Every square worked, in the order first worked (from 0): as many as the
  // log has, none left out.
  std::vector<WorkedSquare> WorkedSquares;
  uint16_t SquaresWorked = 0;  // the squares above
  uint16_t QsoCountSsb = 0;
  uint16_t QsoCountCw = 0;
  int32_t TotalScore = 0;
  uint16_t BestDistance = 0;

  // Adds a new square; false when it is there already or is not a square
  // (two letters A-R and two digits).
  bool AddWorkedSquare(std::string_view square);
  // A contact in the given mode (1 SSB, 2 CW). A contact whose call was
  // erased counts as one marked invalid does: in its mode, with no points
  // and no square, whatever its record holds.
  void Add(const QsoRecord& record, int mode);

 private:
  std::bitset<SquaresOnEarth> known_;
};

// The totals of these contacts, each in the mode of its record.
Totals TotalsOf(std::span<const QsoRecord> records);

inline Totals CurrentBandTotals{};
inline std::vector<WorkedSquare>& WorkedSquares = CurrentBandTotals.WorkedSquares;
inline uint16_t& SquaresWorked = CurrentBandTotals.SquaresWorked;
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
