#pragma once
// The checks every contact passes before it reaches the database: what AU
// mode would have taken from it.
#include <cstdint>
#include <string>

#include "history/found_contact.h"

namespace history {

enum class Skip { None, BadCall, NoLocator, BadLocator, NoBand, OtherBand };
inline constexpr int SkipKinds = 6;

struct CheckedContact {
  std::string call;     // upper case, as the log has it (the database cuts it to 8)
  std::string locator;  // six characters, upper case
  uint8_t bands = 0;    // within the chosen bands
};

// Takes the contact when its call is a call (3 to 14 of A-Z, 0-9 and "/",
// with a letter and a digit: never "ERROR"), its locator well-formed (six
// characters, or eight or ten with the finer squares, of which the first
// six count), and it has a chosen band (a station list may have none).
Skip CheckContact(const FoundContact& contact, uint8_t chosenBands, CheckedContact& checked);

}  // namespace history
