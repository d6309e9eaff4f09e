#pragma once
// State of the entry line shared by the field editors and the entry loop.
// Foreground only.
#include <cstdint>

#include "screen/main_layout.h"

namespace core {

// The result code of the field editor that ran last.
inline uint8_t FieldResult = 255;
// Typing inserts at the cursor (Alt-I); otherwise it overwrites.
inline bool InsertMode = false;
// The call or locator text was changed by the last key (for the instant check).
inline bool EntryFieldChanged = false;
// The call field was left with Alt-P (a partial check): the database
// lookup then clears the locator. Cleared by the entry loop after the lookup.
inline bool PartialCheckRequested = false;

// The codes the editors end with.
namespace result {
inline constexpr uint8_t Enter = 0;
inline constexpr uint8_t Tab = 1;
inline constexpr uint8_t Space = 2;
inline constexpr uint8_t Redisplay = 3;
inline constexpr uint8_t MessageQueued = 4;
inline constexpr uint8_t KeyerKey = 5;
inline constexpr uint8_t Restart = 6;
inline constexpr uint8_t PagedOrModeChanged = 8;
inline constexpr uint8_t Wiped = 9;
inline constexpr uint8_t NextDatabaseLocator = 10;
inline constexpr uint8_t Quit = 254;
inline constexpr uint8_t None = 255;
}  // namespace result

// The text cursor shape of the current InsertMode.
void RestoreEntryCursorShape();
// The entry line's record is the new contact.
bool EntryIsNewContact();

}  // namespace core
