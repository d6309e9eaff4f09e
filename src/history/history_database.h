#pragma once
// CALL_LOC.DAT as a whole for the import: every line of the file, the lines
// past the logger's capacity too, with the entries found by call and
// locator. Contacts merge into it the way mode AU learns them: an entry per
// call (padded to 8) and locator, the bands OR-ed into its BandSet; a new
// entry goes behind the last entry of the file, as AU adds it. Lines the
// import does not touch keep their bytes and their place.
//
// Of the entries of one call that the import touched, the one of the newest
// contact is put last among them (on the places they already had): the
// logger fills in the locator of the last entry it finds for a call.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace history {

// The newest contact that touched an entry: its time (0 when the file gave
// none), then the order in which the import met it.
struct Recency {
  int64_t time = 0;
  uint64_t order = 0;
  bool operator<(const Recency& other) const {
    return time != other.time ? time < other.time : order < other.order;
  }
};

class HistoryDatabase {
 public:
  enum class Merge { Added, BandsAdded, Known };

  // The file's bytes, read the way the logger reads them.
  void Load(std::string_view bytes);
  // call: upper case and a call; locator: six characters, well-formed.
  // newBands gets the BandSet bits the entry did not have.
  Merge Add(std::string_view call, std::string_view locator, uint8_t bands, Recency recency, uint8_t& newBands);
  // Puts the newest entry of each call last; call once, after the last Add.
  void Finish();

  bool Changed() const { return changed_; }
  // Lines that are no comments: what the logger counts as entries.
  std::size_t EntryCount() const { return entryCount_; }
  // The whole file, CR LF lines (after Finish).
  std::string FileBytes() const;

 private:
  struct Line {
    std::string text;      // as the file had it, or as the import built it
    bool touched = false;  // met by a contact of the import
    Recency newest;
  };
  static std::string KeyOf(std::string_view line);

  std::vector<Line> lines_;
  std::vector<std::size_t> order_;  // the lines in file order (after Finish)
  std::size_t firstAdded_ = 0;      // lines_ from here on are the added entries
  std::size_t insertAt_ = 0;        // where the added entries go: behind the last entry
  std::unordered_map<std::string, std::size_t> entries_;  // key: padded call and locator
  std::size_t entryCount_ = 0;
  bool changed_ = false;
};

}  // namespace history
