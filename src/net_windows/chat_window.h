#pragma once
// Alt-V: the chat window over the whole screen - the last messages (those
// for us marked), the users of the room with their distance, azimuth and
// the bands they were worked on, and a line to type to the chat.
//
//   typing, Backspace      the line to send; Enter sends it ("/CQ CALL text" to one user)
//   Up, Down, PgUp, PgDn,  the user list
//   Home, End
//   Enter (nothing typed), the user into the entry line (call and locator); the window closes
//   Ctrl-Enter
//   F2                     a sked with the user: a note of the notebook
//   F3                     "/CQ CALL " typed for the user
//   Alt-A                  the antenna to the user
//   Tab                    the list by distance or by azimuth
//   Ctrl-PgUp, Ctrl-PgDn   earlier and later messages
//   Esc                    closes
//
// The window follows the chat as it comes. While it is open there is no
// notice or tone for messages for us. Foreground only.
#include <optional>

#include "net_windows/picked_station.h"

namespace net_windows {

// The user taken into the entry line, or nothing.
std::optional<PickedStation> OpenChatWindow();
// What the window keeps from one opening to the next (the order, the line
// being typed, the user under the bar) back to its start-up values.
void ResetChatWindow();

}  // namespace net_windows
