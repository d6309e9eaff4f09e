// An import into a CALL_LOC.DAT of any bytes: the entries it holds gain a
// band, one entry comes new, and what is written reads back the same, also
// when a capacity of four moves the older entries behind the others; the
// lines no contact touched keep their bytes (but for a line end that would
// read otherwise in the line's new place).
#include <string>

#include "fuzz_import.h"
#include "refdata/call_loc_database.h"
#include "refdata/call_loc_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes = fuzzing::Bytes(data, size);
  fuzzing::MergingSink sink;
  sink.database.Load(bytes);
  std::size_t before = sink.database.EntryCount();
  // The first lines as contacts on 432 MHz, at times of their order.
  platform::TextLines lines = refdata::CallLocLines(bytes);
  int64_t time = 202501010000;
  for (std::string_view line; sink.order < 8 && lines.Next(line);) {
    refdata::CallLocEntry entry = line;
    history::FoundContact contact;
    contact.call = refdata::EntryCall(entry);
    contact.locator = refdata::EntryLocator(entry);
    contact.bands = 0x04;
    contact.time = time -= 100;  // each older than the one before: the order turns round
    sink.Contact(contact);
  }
  history::FoundContact fresh;
  fresh.call = "ZZ9ZZZ";
  fresh.locator = "JO00AA";
  fresh.bands = 0x02;
  sink.Contact(fresh);
  sink.RequireStableDatabase(4);
  fuzzing::Require(sink.database.EntryCount() >= before);  // an import never takes an entry away
  // Nothing but what the contacts touched changed: the bytes of every
  // other line are in the file as they were (with their line ends, or
  // with CR LF where its own end would read otherwise in its new place).
  std::string written = sink.database.FileBytes();
  platform::TextLines original = refdata::CallLocLines(bytes);
  std::string_view text = platform::WithoutEndOfFileMark(bytes, refdata::BandSetIndex);
  for (std::string_view line; original.Next(line);) {
    auto end = static_cast<std::size_t>(line.data() - text.data()) + line.size();
    std::string whole = std::string(line) + std::string(text.substr(end, original.Position() - end));
    bool touched = line.size() >= 14 && line.front() != ';';  // every entry line was offered as a contact
    if (!touched && !whole.empty() && whole.back() == '\n') {
      fuzzing::Require(written.find(whole) != std::string::npos ||
                       written.find(std::string(line) + "\r\n") != std::string::npos);
    }
  }
  return 0;
}
