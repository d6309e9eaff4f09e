/*
 * Derives the cursor shape from InsertMode and the new-contact test from two log indexes.
 */
#include "entry/entry_state.h"

#include "logbook/band_log.h"
#include "screen/speaker_and_keys.h"

namespace core {

void RestoreEntryCursorShape() {
  screen::CursorShape(InsertMode ? screen::CursorStyle::Insert : screen::CursorStyle::Overwrite);
}

bool EntryIsNewContact() { return CurrentIndex == NextIndex; }

}  // namespace core
