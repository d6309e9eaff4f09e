#pragma once
// What the log window shows of the contest's rules: the points column of a
// logged contact holds its points by the rules, and a contact that was the
// first of a multiplier carries a mark behind them (column 59); a new
// multiplier is said on the notice line. Under rules of the km alone the
// column shows the record's distance as it always has, with no mark.
#include <string>

#include "logbook/qso_record.h"

namespace core {

// The five cells of the points column of record index.
std::string PointsShown(int index, const QsoRecord& record);
// The mark of row (1..8) of the log window for record index: "*" or blank,
// nothing at all under rules without multipliers.
void DrawMultiplierMark(int row, int index);
// After logged contact index was completed (and shown on row): its points
// by the rules, its mark, and the notice of the multipliers it brought.
void ShowRulesOfCompletedContact(int index, int row);

}  // namespace core
