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

// The slot of the entry of that call (padded) and locator, 0 when none.
uint16_t FindEntry(std::string_view padded, std::string_view loc) {
  for (uint16_t i = 1; i <= DbCount; ++i) {
    const CallLocEntry& entry = CallLocDatabase[i];
    if (EntryCall(entry) == padded && EntryLocator(entry) == loc) return i;
  }
  return 0;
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

  std::string padded = PadCall(call);
  uint16_t slot = FindEntry(padded, loc);
  if (slot != 0) {
    CallLocEntry& entry = CallLocDatabase[slot];
    uint8_t bands = EntryBandSet(entry);
    if ((bands & bit) == 0) {
      entry = NewEntry(call, loc, static_cast<uint8_t>(bands | bit));
      DbChanged = true;
      if (DatabaseEntryLearned != nullptr) DatabaseEntryLearned(entry);
    }
  } else if (MatchOf(loc) == 0 && DbCount < DbCapacity) {
    // (A locator the lookup listed has had its entry removed since: that
    // removal holds.) A full database takes no new entry.
    CallLocDatabase[++DbCount] = NewEntry(call, loc, bit);
    DbChanged = true;
    if (DatabaseEntryLearned != nullptr) DatabaseEntryLearned(CallLocDatabase[DbCount]);
  }
  ClearDbMatches();
}

void MergeDatabaseEntry(const CallLocEntry& received) {
  if (!DbLoaded || received.Size() < CallLocEntry::Capacity()) return;
  std::string_view call = EntryCall(received);
  std::string_view loc = EntryLocator(received);
  uint8_t bands = EntryBandSet(received);
  if (uint16_t slot = FindEntry(call, loc); slot != 0) {
    CallLocEntry& entry = CallLocDatabase[slot];
    auto merged = static_cast<uint8_t>(EntryBandSet(entry) | bands);
    if (merged == EntryBandSet(entry)) return;
    entry = std::string(call) + std::string(loc) + static_cast<char>(merged);
    DbChanged = true;
  } else if (DbCount < DbCapacity) {
    CallLocDatabase[++DbCount] = received;
    DbChanged = true;
  }
}

}  // namespace refdata
