#include "logbook/qso_record.h"

#include "logbook/band_table.h"
#include "platform/format.h"

namespace core {
namespace {

template <std::size_t N>
void ClampLength(ShortString<N>& field) {
  field.length = static_cast<uint8_t>(field.Size());
}

}  // namespace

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
