#include <string>

#include "core/data/band_log.h"
#include "core/data/band_table.h"
#include "core/data/contest_header.h"
#include "locator/geometry.h"
#include "refdata/call_loc_database.h"

namespace refdata {
namespace {

// The item of DbMatches with this locator, 0 when there is none.
int MatchOf(std::string_view loc) {
  for (int i = 1; i <= DbMatches.Count; ++i) {
    if (DbMatches.Items[i].View().substr(0, 6) == loc) return i;
  }
  return 0;
}

uint8_t BandSetOfMatch(int item) {
  std::string_view text = DbMatches.Items[item].View();
  return text.size() > 6 ? static_cast<uint8_t>(text[6]) : 0;
}

std::string NewEntry(std::string_view call, std::string_view loc, uint8_t bands) {
  return PadCall(call) + std::string(loc) + static_cast<char>(bands);
}

}  // namespace

void UpdateDatabase(const core::QsoRecord& contact) {
  if (core::DatabaseMode != core::DatabaseAu || !DbLoaded) return;
  if (core::CurrentBand < 1 || core::CurrentBand > core::BandCount) return;
  std::string_view call = contact.Call.View();
  std::string_view loc = contact.Loc.View();
  // Only a real locator goes in: a part of one would carry the BandSet byte
  // into the locator and be offered for every later contact of the call.
  if (call.empty() || !locator::LocatorIsWellFormed(loc)) return;
  auto bit = static_cast<uint8_t>(1u << (core::CurrentBand - 1));

  int match = MatchOf(loc);
  if (match == 0) {
    // Also when the locator is there only beyond the first seven matches.
    if (DbCount < DbCapacity) {
      CallLocDatabase[++DbCount] = NewEntry(call, loc, bit);
      DbChanged = true;
      if (DatabaseEntryLearned != nullptr) DatabaseEntryLearned(CallLocDatabase[DbCount]);
    }
  } else if ((BandSetOfMatch(match) & bit) == 0) {
    std::string padded = PadCall(call);
    for (uint16_t i = 1; i <= DbCount; ++i) {
      CallLocEntry& entry = CallLocDatabase[i];
      if (EntryCall(entry) != padded || EntryLocator(entry) != loc) continue;
      entry = NewEntry(call, loc, static_cast<uint8_t>(EntryBandSet(entry) | bit));
      DbChanged = true;
      if (DatabaseEntryLearned != nullptr) DatabaseEntryLearned(entry);
      break;
    }
  }
  ClearDbMatches();
}

void MergeDatabaseEntry(const CallLocEntry& received) {
  if (!DbLoaded || received.Size() < 15) return;
  std::string_view call = EntryCall(received);
  std::string_view loc = EntryLocator(received);
  uint8_t bands = EntryBandSet(received);
  for (uint16_t i = 1; i <= DbCount; ++i) {
    CallLocEntry& entry = CallLocDatabase[i];
    if (EntryCall(entry) != call || EntryLocator(entry) != loc) continue;
    auto merged = static_cast<uint8_t>(EntryBandSet(entry) | bands);
    if (merged != EntryBandSet(entry) || entry.Size() < 15) {
      entry = std::string(call) + std::string(loc) + static_cast<char>(merged);
      DbChanged = true;
    }
    return;
  }
  if (DbCount < DbCapacity) {
    CallLocDatabase[++DbCount] = received;
    DbChanged = true;
  }
}

}  // namespace refdata
