#pragma once
// The QSO: line of the Cabrillo log, its values in the order the contest's
// rules give (rules::Rules::CabrilloQso). The Region 1 rules give the
// columns of the format's template of a VHF contest with reports, serial
// numbers and locators:
//
//                                 -----------info sent----------- -----------info rcvd-----------
//   QSO: freq  mo date       time call          rst exch   grid   call          rst exch   grid
//   QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ****** ****** ************* nnn ****** ******
//   QSO:   144 CW 1999-05-24 1234 SM5XYZ        599 001    JO89XI SM5ABC        579 012    JO89XI
//
// and the ARRL's VHF contests the grid squares of both sides alone:
//
//   QSO:   144 PH 2024-06-08 1800 K1ABC         FN42   W1XYZ         FN31
//
// The band is right-aligned in its five columns, every other value
// left-aligned in its column, one blank between columns, no blanks at the
// end. Where a contact holds what such a line cannot carry:
// - every value is ASCII and without blanks, since a blank would split it
//   into two fields; a value longer than its column is kept whole and
//   pushes the rest of the line to the right (a call of 14 characters is
//   still that call, and the fields stay apart);
// - an empty value is written "-": no field of the line may be empty;
// - a contact marked invalid (or without a call) is an X-QSO: line (in the
//   log, not counted), with "-" as the locator received when it was marked.
#include <span>
#include <string>
#include <string_view>

#include "export/export_mode.h"
#include "logbook/band_table.h"
#include "logbook/qso_record.h"
#include "reports/band_score.h"
#include "rules/rules.h"

namespace exports {

// The band as the QSO lines name it, and as CATEGORY-BAND names it.
struct CabrilloBand {
  std::string_view QsoToken;
  std::string_view Category;
};
inline constexpr CabrilloBand CabrilloBands[core::BandCount + 1] = {
    {},
    {"50", "6M"},
    {"144", "2M"},
    {"432", "432"},
    {"1.2G", "1.2G"},
    {"2.3G", "2.3G"},
    {"3.4G", "3.4G"},
    {"5.7G", "5.7G"},
    {"10G", "10G"},
};

// The QSO: line of one contact of band 1..8 of the class the band's score
// gave it (without the line end), in its mode (from the record alone when
// not given), with the values the fields name; an X-QSO: line for an
// invalid one.
std::string CabrilloQsoLine(const core::QsoRecord& record, int band, reports::ContactClass contactClass,
                            ContactMode mode, std::span<const rules::CabrilloField> fields);
// With the fields of the contest's rules.
std::string CabrilloQsoLine(const core::QsoRecord& record, int band, reports::ContactClass contactClass,
                            ContactMode mode);
std::string CabrilloQsoLine(const core::QsoRecord& record, int band, reports::ContactClass contactClass);

}  // namespace exports
