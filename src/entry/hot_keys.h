#pragma once
// The hot keys of the entry line's editors: every key that is not an
// editing key of the field goes here and reaches the part that owns it.
#include <cstdint>

#include "entry/field_kind.h"

namespace core {

// An ordinary key (character code, already upper-cased) or an extended key
// (scan code). Returns true when the key was one of the hot keys of the
// field (whether or not its condition held); FieldResult may be set.
bool OrdinaryHotKey(FieldKind kind, uint8_t character);
bool ExtendedHotKey(FieldKind kind, uint8_t scanCode);

}  // namespace core
