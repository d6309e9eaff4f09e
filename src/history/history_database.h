#pragma once
// CALL_LOC.DAT as a whole for the import: every line of the file, the lines
// past the logger's capacity too, with the entries found by call and
// locator, and CALL_LOC.WKD beside it (when each entry was last worked,
// and long calls whole). Contacts merge into it the way mode AU learns
// them: an entry per call (padded to 8) and locator, the bands OR-ed into
// its BandSet; a new entry goes behind the last entry of the file, as AU
// adds it. Lines the import does not touch keep their bytes, their line
// ends too, and their place (unless the capacity moves them, below); a
// lone CR or LF that would read otherwise in a line's new place (as the
// BandSet, or as one CR LF with the next line's LF) becomes CR LF. The
// comment behind an entry whose BandSet ends its line (CR or LF: the rest
// of such a line is written there) moves with the entry.
//
// When the file holds more entries than the logger loads, the most
// recently worked ones are put first (in their order) and the others after
// everything else: those are the ones the logger leaves out.
//
// Of the entries of one call whose newest contact is known (from this
// import or CALL_LOC.WKD; a twin, an entry of the same call and locator
// further down, is as new as the first), the newest is put last among
// them (on the places they already had), among the loaded entries and
// among those left out: the logger fills in the locator of the last entry
// it finds for a call. So the order of the imports does not matter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "refdata/call_loc_ages.h"

namespace history {

// The newest contact that touched an entry: its time (YYYYMMDDHHMM, 0 when
// not known), then the order in which the import met it.
struct Recency {
  int64_t time = 0;
  uint64_t order = 0;
  bool operator<(const Recency& other) const {
    return time != other.time ? time < other.time : order < other.order;
  }
};

// An entry the logger will not load.
struct LeftOutEntry {
  std::string call;     // whole when CALL_LOC.WKD knows it, else as the entry has it
  std::string locator;
  int64_t time = 0;     // when last worked; 0 not known
};

class HistoryDatabase {
 public:
  enum class Merge { Added, BandsAdded, Known };

  // The file's bytes, read the way the logger reads them, and what
  // CALL_LOC.WKD knows of its entries.
  void Load(std::string_view bytes, refdata::EntryAges ages = {});
  // call: upper case and a call (whole); locator: six characters,
  // well-formed. newBands gets the BandSet bits the entry did not have.
  Merge Add(std::string_view call, std::string_view locator, uint8_t bands, Recency recency, uint8_t& newBands);
  // Puts the newest entry of each call last, and the capacity's most
  // recently worked entries first; call once, after the last Add.
  void Finish(std::size_t capacity);

  bool Changed() const { return changed_; }
  bool AgesChanged() const { return agesChanged_; }
  // Lines that are no comments: what the logger counts as entries.
  std::size_t EntryCount() const { return entryCount_; }
  // The whole file (after Finish): untouched lines as they were, changed
  // and new ones with CR LF.
  std::string FileBytes() const;
  const refdata::EntryAges& Ages() const { return ages_; }
  // The entries past the capacity (after Finish), in file order.
  const std::vector<LeftOutEntry>& LeftOut() const { return leftOut_; }

 private:
  struct Line {
    std::string text;      // as the file had it, or as the import built it
    std::string end;       // its line end as the file had it; empty for a new line
    bool rebuilt = false;  // the import changed or made it
    bool entry = false;    // no comment: an entry the logger counts
    bool dated = false;    // its newest contact is known
    Recency newest;
  };
  static std::string KeyOf(std::string_view line);
  // An entry with the comment that holds the rest of its line, or one
  // other line: what moves as one (indexes of lines_).
  using Unit = std::vector<std::size_t>;
  void DateTwinsAsTheirFirst();
  std::vector<Unit> UnitsOf(const std::vector<std::size_t>& lines) const;
  // Returns how many units are in front of those left out.
  std::size_t PutLoadedFirst(std::vector<Unit>& units, std::size_t capacity) const;
  void PutNewestLast(std::vector<Unit>& units, std::size_t from, std::size_t to) const;  // places in units
  void ListLeftOut(std::size_t from);

  std::vector<Line> lines_;
  std::vector<std::size_t> order_;  // the lines in file order (after Finish)
  std::size_t firstAdded_ = 0;      // lines_ from here on are the added entries
  std::size_t insertAt_ = 0;        // where the added entries go: behind the last entry
  std::unordered_map<std::string, std::size_t> entries_;  // key: padded call and locator
  std::size_t entryCount_ = 0;
  bool changed_ = false;
  refdata::EntryAges ages_;
  bool agesChanged_ = false;
  std::vector<LeftOutEntry> leftOut_;
};

}  // namespace history
