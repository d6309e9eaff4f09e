#pragma once
// F2 in the chat window: a sked with a user of the chat, kept as a note of
// the notebook - the call, the locator with its distance, and in the
// remarks the band, the time and a word ("1G2 2140 CW") - which a station
// of several positions hands to the position on that band. A small form
// asks for the band (the current one unless changed), the time and the
// word. Foreground only.
#include "chat/chat_lines.h"

namespace net_windows {

// True when the note was made and the notebook saved.
bool MakeSked(const chat::ChatUser& user);
// The remarks of the note: the band's label, the time and the word, cut to
// the notebook's 19 characters.
std::string SkedRemarks(int band, std::string_view time, std::string_view word);

}  // namespace net_windows
