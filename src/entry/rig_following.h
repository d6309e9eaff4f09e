#pragma once
// The entry line's side of the station: the log follows the rig's band and
// mode at a safe moment, and Alt-A turns the antenna to the entry line's
// station. Foreground only.
#include <cstdint>
#include <optional>

namespace core {

// Before each key of an entry field: a band or mode the rig moved to is
// applied when the moment is safe - the call field of the new contact,
// its call empty, no window open - as Alt-1..8 and Alt-F3 / Alt-F4 do it
// (giving the field result that ends the call field); otherwise the notice
// of what waits is shown.
std::optional<uint8_t> FollowTheRig(bool inCallField);
// Whether the rig has something for the entry line before the next key: a
// follow that can be applied now, the notice of one that waits.
bool StationWantsTheEntryLine(bool inCallField);

// Alt-A in the entry line: the antenna to the entry line's locator (with a
// logged contact browsed to, that contact's; a square of four characters
// to its centre); without one, to the locator the entry line will get from
// the database (the call's newest). Pressed while it turns, it stops.
void AntennaKeyForEntryLine();

}  // namespace core
