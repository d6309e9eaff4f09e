#pragma once
// The report's list of the ten longest contacts.
#include <span>

#include "logbook/qso_record.h"
#include "reports/band_score.h"
#include "reports/print_texts.h"

namespace reports {

// Up to ten lines: the contacts claiming 2 to 5000 km in the score,
// longest first, equal distances in log order; contacts marked invalid, of
// 0 or 1 km or of more than 5000 km never. The search runs distance by
// distance from 5000 km down and shows how far it got at column 8 of the
// entry line ("% REP").
void AppendTopTen(PrintedText& text, std::span<const core::QsoRecord> records, const BandScore& score);

}  // namespace reports
