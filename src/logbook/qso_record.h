#pragma once
// One contact: the 58-byte record that is the same in memory and in the
// band log file.
#include <string>
#include <string_view>

#include "platform/le_int.h"
#include "platform/short_string.h"

namespace core {

using platform::ShortString;

struct QsoRecord {
  ShortString<4> Nr;     // the record's index, right-aligned in 4 ("  12")
  ShortString<6> Date;   // DDMMYY
  ShortString<4> Utc;    // HHMM
  ShortString<14> Call;  // upper case
  ShortString<3> Rs;     // report sent
  ShortString<3> Rr;     // report received
  ShortString<4> Nrr;    // serial received, at least 3 digits with leading zeros
  ShortString<3> Mode;   // "SSB" or "CW "
  ShortString<6> Loc;    // locator, InvalidLocatorMark, or empty
  platform::LeInt16 Points;  // distance in km; 0 for a duplicate or no valid locator
};
static_assert(sizeof(QsoRecord) == 58, "the band log files hold 58-byte records");

// The locator of a contact the operator marked invalid: six bytes FEh.
inline const std::string InvalidLocatorMark(6, '\xFE');

// All zero bytes, then Nr := index right-aligned in 4.
QsoRecord BlankRecord(int index);
// Call, Rs, Rr, Nrr and Loc all filled in.
bool IsComplete(const QsoRecord& record);
// Nr with blanks at positions 2 and 3 made "0": contact 5 gives " 005".
std::string SerialSentText(const QsoRecord& record);
// The same filling of any four-character serial ("  12" gives " 012").
std::string ZeroFilledSerial(std::string_view serial);
// The mode a logged record counts in: 1 (SSB) when Mode is "SSB", else 2 (CW).
int RecordMode(const QsoRecord& record);
// A Date that is a day of the calendar: six digits DDMMYY (year 19YY above
// 90, else 20YY). A Utc that is a time of day: four digits HHMM, 0000 to
// 2359. What a hand-edited band log may hold otherwise (320127, 2575) is
// no moment at all.
bool DateIsPossible(std::string_view ddmmyy);
bool TimeIsPossible(std::string_view hhmm);
// Both of the record's.
bool StampIsPossible(const QsoRecord& record);
// Cuts every length byte above its field's maximum (a damaged file) to the
// maximum, so that the record holds only what its fields can hold.
void ClampLengths(QsoRecord& record);

}  // namespace core
