#include "logbook/qso_record.h"

#include "logbook/band_table.h"
#include "platform/format.h"

namespace core {
namespace {

template <std::size_t N>
void ClampLength(ShortString<N>& field) {
  field.length = static_cast<uint8_t>(field.Size());
}

bool AllDigits(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int TwoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

}  // namespace

bool DateIsPossible(std::string_view ddmmyy) {
  if (!AllDigits(ddmmyy, 6)) return false;
  int day = TwoDigits(ddmmyy, 0), month = TwoDigits(ddmmyy, 2), yy = TwoDigits(ddmmyy, 4);
  int year = yy > 90 ? 1900 + yy : 2000 + yy;
  constexpr int daysIn[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= daysIn[month] + (month == 2 && leap ? 1 : 0);
}

bool TimeIsPossible(std::string_view hhmm) {
  return AllDigits(hhmm, 4) && TwoDigits(hhmm, 0) <= 23 && TwoDigits(hhmm, 2) <= 59;
}

bool StampIsPossible(const QsoRecord& record) { return DateIsPossible(record.Date) && TimeIsPossible(record.Utc); }

QsoRecord BlankRecord(int index) {
  QsoRecord record{};  // every field value-initialised: all 58 bytes zero
  record.Nr = platform::FormatInt(index, 4);
  return record;
}

bool IsComplete(const QsoRecord& record) {
  return !record.Call.Empty() && !record.Rs.Empty() && !record.Rr.Empty() && !record.Nrr.Empty() &&
         !record.Loc.Empty();
}

std::string SerialSentText(const QsoRecord& record) { return ZeroFilledSerial(record.Nr.View()); }

std::string ZeroFilledSerial(std::string_view serial) {
  // Leading zeros up to three digits; a four-digit number stays as it is.
  std::string text(serial);
  for (std::size_t i = 1; i <= 2 && i < text.size(); ++i) {
    if (text[i] == ' ') text[i] = '0';
  }
  return text;
}

int RecordMode(const QsoRecord& record) { return record.Mode == "SSB" ? ModeSsb : ModeCw; }

void ClampLengths(QsoRecord& record) {
  ClampLength(record.Nr);
  ClampLength(record.Date);
  ClampLength(record.Utc);
  ClampLength(record.Call);
  ClampLength(record.Rs);
  ClampLength(record.Rr);
  ClampLength(record.Nrr);
  ClampLength(record.Mode);
  ClampLength(record.Loc);
}

}  // namespace core
