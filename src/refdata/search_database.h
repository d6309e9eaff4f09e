#pragma once
// Alt-D: the database entries whose call or locator begins with a typed
// text, listed with their bands. Foreground only.
#include <string>
#include <string_view>
#include <vector>

namespace refdata {

inline constexpr std::size_t DbHitLimit = 150;

// Copies of the entries 1..DbCount whose text holds text first at position
// 1 (the call begins with it) or 9 (the locator begins with it), in
// database order; entries deleted with Ctrl-X are left out; at most
// DbHitLimit. An empty text finds nothing.
std::vector<std::string> FindDatabaseEntries(std::string_view text);

// Asks for the text, then shows the hits in a scrolling list, or a notice
// when there are DbHitLimit of them. The cursor is hidden meanwhile;
// restoreTypingCursor (from the entry line, which knows the typing mode)
// gives it its shape back afterwards.
void SearchDatabase(void (*restoreTypingCursor)());

}  // namespace refdata
