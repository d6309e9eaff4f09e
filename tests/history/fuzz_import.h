#pragma once
// What every import fuzz target checks: each contact a reader finds either
// fails the checks or is a call and a locator that merge into a database,
// and the database that comes out reads back to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/working_directory.h"
#include "history/contact_check.h"
#include "history/file_kind.h"
#include "history/found_contact.h"
#include "history/history_database.h"
#include "locator/geometry.h"
#include "refdata/call_loc_ages.h"

namespace fuzzing {

class MergingSink : public history::ContactSink {
 public:
  void Contact(const history::FoundContact& contact) override {
    ++contacts;
    history::CheckedContact checked;
    if (history::CheckContact(contact, 0x0F, checked) != history::Skip::None) return;
    Require(!checked.call.empty() && checked.call.size() <= 14 && locator::LocatorIsWellFormed(checked.locator) &&
            checked.locator.size() == 6 && (checked.bands & ~0x0F) == 0);
    uint8_t newBands = 0;
    database.Add(checked.call, checked.locator, checked.bands, {contact.time, ++order}, newBands);
  }
  void BadLine() override { ++badLines; }

  // The merged file reads back (with the ages it learned, through their
  // file) and comes out the same, also past a small capacity.
  void RequireStableDatabase(std::size_t capacity = 9000) {
    database.Finish(capacity);
    std::string bytes = database.FileBytes();
    history::HistoryDatabase again;
    again.Load(bytes, refdata::ParseEntryAges(refdata::EntryAgesText(database.Ages())));
    again.Finish(capacity);
    Require(again.EntryCount() == database.EntryCount() && again.FileBytes() == bytes);
    Require(again.LeftOut().size() == database.LeftOut().size());
    Require(database.LeftOut().size() == (database.EntryCount() > capacity ? database.EntryCount() - capacity : 0));
  }

  history::HistoryDatabase database;
  uint64_t order = 0;
  std::size_t contacts = 0, badLines = 0;
};

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// One reader of the import fed the bytes, after the kind is told from them
// as the import does: what it finds merges, and the database is stable.
template <typename Reader>
void ReadAndMerge(const uint8_t* data, size_t size, Reader read) {
  std::string_view bytes = Bytes(data, size);
  (void)history::KindOfFile(bytes);
  MergingSink sink;
  read(bytes, sink);
  sink.RequireStableDatabase();
}

}  // namespace fuzzing
