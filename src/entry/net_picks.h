#pragma once
// Alt-V and Alt-L of the call field: the chat window and the band map. The
// station picked there goes into the new contact of the entry line - its
// call, and its locator when it has one - and the call field is left as
// after typing the call, so the duplicate check and the database lookup
// run (a locator from the chat or the spot stays). A spot of another band
// changes the log's band first (as Alt-1..8), and with a rig the rig goes
// to the spot's frequency. Without --chat or --cluster a notice says so.
#include <cstdint>

#include "entry/field_kind.h"

namespace core {

void ChatWindowKey(FieldKind kind, uint8_t scanCode);
void BandMapKey(FieldKind kind, uint8_t scanCode);

}  // namespace core
