/*
 * Holds the rules by which the field editors treat their kinds of field differently: which
 * characters a field takes, and which results leave its editing loop running. It also carries text
 * between an editor and the record at CurrentIndex. That index is read afresh on each call, so
 * moving the entry line changes which record the next read or store touches.
 */
#include "entry/field_kind.h"

#include "logbook/band_log.h"

namespace core {

bool AcceptsCharacter(FieldKind kind, uint8_t c) {
  bool digit = c >= '0' && c <= '9';
  bool letter = c >= 'A' && c <= 'Z';
  switch (kind) {
    // Lower case is refused, so the editor folds a-z to capitals before asking. A '-' passes here
    // and the editor then stores it as '/'.
    case FieldKind::Call: return letter || digit || c == '/' || c == '-' || c == 0x86;
    case FieldKind::Report: return digit || c == 'A';
    case FieldKind::Serial: return digit;
    case FieldKind::Locator: return digit || (c >= 'A' && c <= 'X');
  }
  return false;
}

bool KeepsRunning(FieldKind kind, uint8_t result) {
  switch (kind) {
    case FieldKind::Call: return result == 4 || (result >= 10 && result != 254);
    case FieldKind::Report:
    case FieldKind::Serial: return result == 8 || (result >= 10 && result != 254);
    // Result 10 is where the kinds part: it keeps the call, report and serial editors running but
    // ends the locator's.
    case FieldKind::Locator: return result >= 11 && result != 254;
  }
  return false;
}

std::string EntryFieldText(EntryFieldName field) {
  const QsoRecord& record = Record(CurrentIndex);
  switch (field) {
    case EntryFieldName::Call: return record.Call.Str();
    case EntryFieldName::Rs: return record.Rs.Str();
    case EntryFieldName::Rr: return record.Rr.Str();
    case EntryFieldName::Nrr: return record.Nrr.Str();
    case EntryFieldName::Loc: return record.Loc.Str();
  }
  return {};
}

void SetEntryFieldText(EntryFieldName field, const std::string& text) {
  QsoRecord& record = Record(CurrentIndex);
  switch (field) {
    case EntryFieldName::Call: record.Call = text; break;
    case EntryFieldName::Rs: record.Rs = text; break;
    case EntryFieldName::Rr: record.Rr = text; break;
    case EntryFieldName::Nrr: record.Nrr = text; break;
    case EntryFieldName::Loc: record.Loc = text; break;
  }
}

}  // namespace core
