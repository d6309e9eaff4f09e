#pragma once
// In mode AU the database learns a chat user's locator as it learns a
// contact's: when the operator takes the user into the log or makes a sked,
// the call and locator go in as an entry worked on no band, unless the
// database has that entry already or is full. Foreground only.
#include <string_view>

namespace net_windows {

// True when an entry was added.
bool LearnChatLocator(std::string_view call, std::string_view locator);

}  // namespace net_windows
