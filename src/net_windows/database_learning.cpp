/*
 * Adds a chat user's call and locator to the database in memory and marks it changed, after ruling
 * out the wrong mode, malformed input, an identical pair and a full table.
 */
#include "net_windows/database_learning.h"

#include "locator/geometry.h"
#include "logbook/call_sign.h"
#include "logbook/contest_header.h"
#include "refdata/call_loc_database.h"

namespace net_windows {

bool LearnChatLocator(std::string_view call, std::string_view locator) {
  if (core::DatabaseMode != core::DatabaseAu || !refdata::DbLoaded) return false;
  if (!core::IsCallSign(call) || !locator::IsFullLocator(locator)) return false;
  std::string padded = refdata::PadCall(call);
  for (uint16_t i = 1; i <= refdata::DbCount; ++i) {
    const refdata::CallLocEntry& entry = refdata::CallLocDatabase[i];
    if (refdata::EntryCall(entry) == padded && refdata::EntryLocator(entry) == locator) return false;
  }
  if (refdata::DbCount >= refdata::DbCapacity) return false;
  // Entries count from 1, so the increment comes first.
  refdata::CallLocDatabase[++refdata::DbCount] = padded + std::string(locator);
  refdata::DbChanged = true;
  return true;
}

}  // namespace net_windows
