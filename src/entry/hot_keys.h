#pragma once
// The hot keys of the entry line's editors: every key that is not an
// editing key of the field, in one table of key, fields and action.
#include <cstdint>
#include <span>

#include "entry/field_kind.h"

namespace core {

// The keys of one row: an ordinary key (its character code) or a run of
// extended keys (scan codes first..last).
struct HotKeyRange {
  bool extended = false;
  uint8_t first = 0, last = 0;
  bool Holds(bool isExtended, uint8_t code) const { return extended == isExtended && code >= first && code <= last; }
};
constexpr HotKeyRange CharacterKey(uint8_t character) { return {false, character, character}; }
constexpr HotKeyRange ExtendedKeys(uint8_t first, uint8_t last) { return {true, first, last}; }
constexpr HotKeyRange ExtendedKey(uint8_t scan) { return ExtendedKeys(scan, scan); }

// Where a row's keys are hot keys; in the other fields they are not (an
// ordinary one is then typed, and refused by the field).
enum class HotKeyFields : uint8_t { All, CallOnly, LocatorOnly };
bool HotIn(HotKeyFields fields, FieldKind kind);

// What the key does in that field, given its character or scan code; it
// may set FieldResult.
using HotKeyAction = void (*)(FieldKind kind, uint8_t code);

struct HotKey {
  HotKeyRange keys;
  HotKeyFields fields;
  HotKeyAction action;
};

// Every hot key of the entry line; no key is in two rows.
std::span<const HotKey> HotKeyTable();

// An ordinary key (character code, already upper-cased) or an extended key
// (scan code): runs its action and returns true when the key is a hot key
// of the field (whether or not its condition held); false otherwise.
bool OrdinaryHotKey(FieldKind kind, uint8_t character);
bool ExtendedHotKey(FieldKind kind, uint8_t scanCode);

}  // namespace core
