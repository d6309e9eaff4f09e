#pragma once
// Alt-S: finding contacts of the band's log by number, call or locator.
#include <string_view>

namespace core {

// Contact i matches when its number without blanks equals the text, or the
// text occurs in its call or its locator. Only the first 12 characters of
// the text count; an empty text matches nothing.
bool ContactMatches(int index, std::string_view text);

// Asks for a search text, then walks the entry line back from the contact
// above it and stops on every match, newest first, until Esc or contact 1.
// The contact it stops on stays on the entry line (contact 1 itself is
// never tested: reaching it ends the walk there). Esc in the text field
// leaves everything as it was.
void SearchLog();

}  // namespace core
