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

// Whether piece, followed by next, reads as one line of textLength bytes
// that ends where piece ends.
bool ReadsBack(std::string_view piece, std::size_t textLength, std::string_view next) {
  std::string bytes = std::string(piece) + std::string(next);
  std::size_t position = 0;
  std::string_view line;
  return platform::NextTextLine(bytes, position, line, refdata::BandSetIndex) && line.size() == textLength &&
         position == piece.size();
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
  DateTwinsAsTheirFirst();
  std::vector<std::size_t> lines;
  lines.reserve(lines_.size());
  for (std::size_t i = 0; i < insertAt_; ++i) lines.push_back(i);
  for (std::size_t i = firstAdded_; i < lines_.size(); ++i) lines.push_back(i);
  for (std::size_t i = insertAt_; i < firstAdded_; ++i) lines.push_back(i);
  std::vector<Unit> units = UnitsOf(lines);
  // The newest entry of a call goes last among the loaded entries, and
  // among those left out: sorted across both, the newest could land behind
  // the capacity, and the file written would sort again when read back.
  std::size_t loaded = PutLoadedFirst(units, capacity);
  PutNewestLast(units, 0, loaded);
  PutNewestLast(units, loaded, units.size());
  order_.clear();
  std::size_t firstLeftOut = 0;
  for (std::size_t place = 0; place < units.size(); ++place) {
    if (place == loaded) firstLeftOut = order_.size();
    order_.insert(order_.end(), units[place].begin(), units[place].end());
  }
  if (loaded == units.size()) firstLeftOut = order_.size();
  if (order_ != lines) changed_ = true;
  ListLeftOut(firstLeftOut);
}

void HistoryDatabase::DateTwinsAsTheirFirst() {
  // A twin is as new as the entry of its key: sorted alike, the first of
  // them stays first, and so stays the entry of the key when read back.
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string key = KeyOf(lines_[i].text);
    if (key.empty()) continue;
    auto first = entries_.find(key);
    if (first == entries_.end() || first->second == i) continue;
    lines_[i].dated = lines_[first->second].dated;
    lines_[i].newest = lines_[first->second].newest;
  }
}

std::vector<HistoryDatabase::Unit> HistoryDatabase::UnitsOf(const std::vector<std::size_t>& lines) const {
  // The comment behind an entry whose BandSet ends its line may hold the
  // rest of the entry's line (written so when the BandSet is CR or LF): it
  // goes where the entry goes.
  std::vector<Unit> units;
  for (std::size_t place = 0; place < lines.size(); ++place) {
    const Line& line = lines_[lines[place]];
    bool bandSetEndsLine = line.entry && line.text.size() == refdata::EntryLength &&
                           (line.text.back() == '\r' || line.text.back() == '\n');
    if (bandSetEndsLine && place + 1 < lines.size() && IsComment(lines_[lines[place + 1]].text)) {
      units.push_back({lines[place], lines[place + 1]});
      ++place;
    } else {
      units.push_back({lines[place]});
    }
  }
  return units;
}

void HistoryDatabase::PutNewestLast(std::vector<Unit>& units, std::size_t from, std::size_t to) const {
  // The places of the dated entries of each call, in file order.
  std::unordered_map<std::string, std::vector<std::size_t>> places;
  for (std::size_t place = from; place < to; ++place) {
    const Line& line = lines_[units[place].front()];
    if (line.dated) places[KeyOf(line.text).substr(0, CallWidth)].push_back(place);
  }
  for (auto& [call, at] : places) {
    if (at.size() < 2) continue;
    std::vector<Unit> byAge;
    for (std::size_t place : at) byAge.push_back(units[place]);
    std::stable_sort(byAge.begin(), byAge.end(), [this](const Unit& a, const Unit& b) {
      return lines_[a.front()].newest < lines_[b.front()].newest;
    });
    for (std::size_t k = 0; k < at.size(); ++k) units[at[k]] = std::move(byAge[k]);
  }
}

std::size_t HistoryDatabase::PutLoadedFirst(std::vector<Unit>& units, std::size_t capacity) const {
  if (entryCount_ <= capacity) return units.size();
  // The entries by recency, newest first; of those worked at the same
  // time (or never known), the earlier in the file first.
  std::vector<std::size_t> ranked;  // places in units
  for (std::size_t place = 0; place < units.size(); ++place) {
    if (lines_[units[place].front()].entry) ranked.push_back(place);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [&](std::size_t a, std::size_t b) {
    return lines_[units[a].front()].newest.time > lines_[units[b].front()].newest.time;
  });
  std::vector<bool> out(units.size(), false);
  for (std::size_t k = capacity; k < ranked.size(); ++k) out[ranked[k]] = true;
  std::vector<Unit> kept, moved;
  for (std::size_t place = 0; place < units.size(); ++place) {
    (out[place] ? moved : kept).push_back(std::move(units[place]));
  }
  std::size_t loaded = kept.size();
  for (Unit& unit : moved) kept.push_back(std::move(unit));
  units = std::move(kept);
  return loaded;
}

void HistoryDatabase::ListLeftOut(std::size_t from) {
  leftOut_.clear();
  for (std::size_t place = from; place < order_.size(); ++place) {
    const Line& line = lines_[order_[place]];
    if (!line.entry) continue;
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
  // Each line's bytes; built from the last line up, because how a lone CR
  // or LF reads depends on the byte behind it: a line whose old end would
  // read otherwise in its new place (as the BandSet, or as half of a CR LF
  // with the next line's LF) gets CR LF.
  std::vector<std::string> pieces(order_.size());
  for (std::size_t place = order_.size(); place-- > 0;) {
    const Line& line = lines_[order_[place]];
    std::string& piece = pieces[place];
    if (line.rebuilt) {
      std::string_view text = line.text;
      std::size_t entryEnd = std::min(text.size(), refdata::EntryLength);
      refdata::AppendCallLocLine(piece, text.substr(0, entryEnd), text.substr(entryEnd));
      continue;
    }
    piece = line.text + (line.end.empty() ? std::string("\r\n") : line.end);
    std::string_view next = place + 1 < pieces.size() ? std::string_view(pieces[place + 1]).substr(0, 1) : "";
    if (!ReadsBack(piece, line.text.size(), next)) piece = line.text + "\r\n";
  }
  std::string bytes;
  for (const std::string& piece : pieces) bytes += piece;
  return bytes;
}

}  // namespace history
