#include "history/history_database.h"

#include <algorithm>

#include "locator/geometry.h"
#include "refdata/call_loc_database.h"
#include "refdata/call_loc_lines.h"
#include "screen/text_helpers.h"

namespace history {
namespace {

constexpr std::size_t CallWidth = 8;
constexpr std::size_t KeyLength = 14;  // the padded call and the locator

bool IsComment(std::string_view line) { return !line.empty() && line.front() == ';'; }

std::string EntryText(std::string_view call, std::string_view locator, uint8_t bands) {
  std::string text = refdata::PadCall(call) + std::string(locator);
  if (bands != 0) text += static_cast<char>(bands);
  return text;
}

}  // namespace

std::string HistoryDatabase::KeyOf(std::string_view line) {
  if (IsComment(line) || line.size() < KeyLength) return {};
  std::string key = screen::UpperAscii(line.substr(0, KeyLength));
  return locator::LocatorIsWellFormed(std::string_view(key).substr(CallWidth)) ? key : std::string();
}

void HistoryDatabase::Load(std::string_view bytes, refdata::EntryAges ages) {
  *this = HistoryDatabase();
  ages_ = std::move(ages);
  platform::TextLines lines = refdata::CallLocLines(bytes);
  std::string_view text = platform::WithoutEndOfFileMark(bytes, refdata::BandSetIndex);
  for (std::string_view line; lines.Next(line);) {
    // The line end is what lies between the line and the next one.
    auto lineEnd = static_cast<std::size_t>(line.data() - text.data()) + line.size();
    Line kept;
    kept.text = std::string(line);
    kept.end = std::string(text.substr(lineEnd, lines.Position() - lineEnd));
    kept.entry = !IsComment(line);
    if (kept.entry) {
      ++entryCount_;
      insertAt_ = lines_.size() + 1;
    }
    std::string key = KeyOf(line);
    // The first of twins is the entry of its key, and the one its age is of.
    if (!key.empty() && entries_.emplace(key, lines_.size()).second) {
      if (auto age = ages_.find(key); age != ages_.end() && age->second.time > 0) {
        kept.newest = {age->second.time, 0};
        kept.dated = true;
      }
    }
    lines_.push_back(std::move(kept));
  }
  if (entryCount_ == 0) insertAt_ = lines_.size();  // behind the comments
  firstAdded_ = lines_.size();
}

HistoryDatabase::Merge HistoryDatabase::Add(std::string_view call, std::string_view locator, uint8_t bands,
                                            Recency recency, uint8_t& newBands) {
  std::string key = refdata::PadCall(call) + std::string(locator);
  if (refdata::NoteWorked(ages_, key, recency.time, call)) agesChanged_ = true;
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(key, lines_.size());
    // As new as this contact, or as CALL_LOC.WKD knows it from before.
    Recency newest{std::max(recency.time, ages_[key].time), recency.order};
    Line line{EntryText(call, locator, bands), "", true, true, true, newest};
    lines_.push_back(std::move(line));
    ++entryCount_;
    changed_ = true;
    newBands = bands;
    return Merge::Added;
  }
  Line& line = lines_[found->second];
  line.newest = line.dated ? std::max(line.newest, recency) : recency;
  line.dated = true;
  uint8_t had = refdata::EntryBandSet(refdata::CallLocEntry(line.text));
  newBands = static_cast<uint8_t>(bands & ~had);
  if (newBands == 0) return Merge::Known;
  // Rebuilt the way the logger marks a band: upper case, the rest of the
  // line kept behind the new BandSet.
  std::string tail = line.text.size() > refdata::EntryLength ? line.text.substr(refdata::EntryLength) : std::string();
  line.text = EntryText(key.substr(0, CallWidth), key.substr(CallWidth), static_cast<uint8_t>(had | bands)) + tail;
  line.rebuilt = true;
  changed_ = true;
  return Merge::BandsAdded;
}

void HistoryDatabase::Finish(std::size_t capacity) {
  order_.clear();
  order_.reserve(lines_.size());
  for (std::size_t i = 0; i < insertAt_; ++i) order_.push_back(i);
  for (std::size_t i = firstAdded_; i < lines_.size(); ++i) order_.push_back(i);
  for (std::size_t i = insertAt_; i < firstAdded_; ++i) order_.push_back(i);
  PutNewestLast();
  PutLoadedFirst(capacity);
}

void HistoryDatabase::PutNewestLast() {
  // The places of the dated entries of each call, in file order.
  std::unordered_map<std::string, std::vector<std::size_t>> places;
  for (std::size_t place = 0; place < order_.size(); ++place) {
    const Line& line = lines_[order_[place]];
    if (line.dated) places[KeyOf(line.text).substr(0, CallWidth)].push_back(place);
  }
  for (auto& [call, at] : places) {
    if (at.size() < 2) continue;
    std::vector<std::size_t> byAge;
    for (std::size_t place : at) byAge.push_back(order_[place]);
    std::stable_sort(byAge.begin(), byAge.end(),
                     [this](std::size_t a, std::size_t b) { return lines_[a].newest < lines_[b].newest; });
    for (std::size_t k = 0; k < at.size(); ++k) {
      if (order_[at[k]] != byAge[k]) changed_ = true;
      order_[at[k]] = byAge[k];
    }
  }
}

void HistoryDatabase::PutLoadedFirst(std::size_t capacity) {
  leftOut_.clear();
  if (entryCount_ <= capacity) return;
  // The entries by recency, newest first; of those worked at the same
  // time (or never known), the earlier in the file first.
  std::vector<std::size_t> ranked;  // places in order_
  for (std::size_t place = 0; place < order_.size(); ++place) {
    if (lines_[order_[place]].entry) ranked.push_back(place);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [this](std::size_t a, std::size_t b) {
    return lines_[order_[a]].newest.time > lines_[order_[b]].newest.time;
  });
  std::vector<bool> out(order_.size(), false);
  for (std::size_t k = capacity; k < ranked.size(); ++k) out[ranked[k]] = true;
  std::vector<std::size_t> kept, moved;
  for (std::size_t place = 0; place < order_.size(); ++place) (out[place] ? moved : kept).push_back(order_[place]);
  kept.insert(kept.end(), moved.begin(), moved.end());
  if (kept != order_) changed_ = true;
  order_ = std::move(kept);
  for (std::size_t index : moved) {
    const Line& line = lines_[index];
    refdata::CallLocEntry entry;
    entry = line.text;
    LeftOutEntry left{screen::Trimmed(refdata::EntryCall(entry)), std::string(refdata::EntryLocator(entry)),
                      line.newest.time};
    if (auto age = ages_.find(KeyOf(line.text)); age != ages_.end() && !age->second.wholeCall.empty()) {
      left.call = age->second.wholeCall;
    }
    leftOut_.push_back(std::move(left));
  }
}

std::string HistoryDatabase::FileBytes() const {
  std::string bytes;
  for (std::size_t i : order_) {
    const Line& line = lines_[i];
    if (!line.rebuilt) {
      bytes += line.text;
      bytes += line.end.empty() ? std::string_view("\r\n") : std::string_view(line.end);
      continue;
    }
    std::string_view text = line.text;
    std::size_t entryEnd = std::min(text.size(), refdata::EntryLength);
    refdata::AppendCallLocLine(bytes, text.substr(0, entryEnd), text.substr(entryEnd));
  }
  return bytes;
}

}  // namespace history
