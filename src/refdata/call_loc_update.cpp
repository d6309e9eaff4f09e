#include <string>

#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "refdata/call_loc_ages.h"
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

// The bands go onto the entry of that call and locator, or into a new
// entry when there is none, a new one may be made and a slot is free. The
// slot that changed; 0 when nothing did.
uint16_t LearnEntry(std::string_view call, std::string_view loc, uint8_t bands, bool mayAdd) {
  std::string padded = PadCall(call);
  if (uint16_t slot = FindEntry(padded, loc); slot != 0) {
    uint8_t had = EntryBandSet(CallLocDatabase[slot]);
    auto merged = static_cast<uint8_t>(had | bands);
    if (merged == had) return 0;
    CallLocDatabase[slot] = NewEntry(padded, loc, merged);
    DbChanged = true;
    return slot;
  }
  // A full database takes no new entry.
  if (!mayAdd || DbCount >= DbCapacity) return 0;
  CallLocDatabase[++DbCount] = NewEntry(padded, loc, bands);
  DbChanged = true;
  return DbCount;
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

  // A locator the lookup listed that has no entry any more had it removed
  // since: that removal holds.
  uint16_t slot = LearnEntry(call, loc, bit, MatchOf(loc) == 0);
  if (slot != 0 && DatabaseEntryLearned != nullptr) DatabaseEntryLearned(CallLocDatabase[slot]);
  // When, and the whole call, for CALL_LOC.WKD: an import finds the newest
  // locator of a call by it.
  if (FindEntry(PadCall(call), loc) != 0 && NoteWorked(WorkedAges, EntryKey(call, loc), ContactTime(contact), call)) {
    AgesChanged = true;
  }
  ClearDbMatches();
}

void MergeDatabaseEntry(const CallLocEntry& received) {
  if (!DbLoaded || received.Size() < CallLocEntry::Capacity()) return;
  (void)LearnEntry(EntryCall(received), EntryLocator(received), EntryBandSet(received), true);
}

}  // namespace refdata
