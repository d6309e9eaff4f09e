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

void HistoryDatabase::Load(std::string_view bytes) {
  *this = HistoryDatabase();
  platform::TextLines lines = refdata::CallLocLines(bytes);
  for (std::string_view line; lines.Next(line);) {
    if (!IsComment(line)) {
      ++entryCount_;
      insertAt_ = lines_.size() + 1;
    }
    std::string key = KeyOf(line);
    if (!key.empty()) entries_.emplace(std::move(key), lines_.size());  // the first of twins is the one
    lines_.push_back({std::string(line), false, {}});
  }
  if (entryCount_ == 0) insertAt_ = lines_.size();  // behind the comments
  firstAdded_ = lines_.size();
}

HistoryDatabase::Merge HistoryDatabase::Add(std::string_view call, std::string_view locator, uint8_t bands,
                                            Recency recency, uint8_t& newBands) {
  std::string key = refdata::PadCall(call) + std::string(locator);
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(std::move(key), lines_.size());
    lines_.push_back({EntryText(call, locator, bands), true, recency});
    ++entryCount_;
    changed_ = true;
    newBands = bands;
    return Merge::Added;
  }
  Line& line = lines_[found->second];
  line.newest = line.touched ? std::max(line.newest, recency) : recency;
  line.touched = true;
  uint8_t had = refdata::EntryBandSet(refdata::CallLocEntry(line.text));
  newBands = static_cast<uint8_t>(bands & ~had);
  if (newBands == 0) return Merge::Known;
  // Rebuilt the way the logger marks a band: upper case, the rest of the
  // line kept behind the new BandSet.
  std::string tail = line.text.size() > refdata::EntryLength ? line.text.substr(refdata::EntryLength) : std::string();
  line.text = EntryText(key.substr(0, CallWidth), key.substr(CallWidth), static_cast<uint8_t>(had | bands)) + tail;
  changed_ = true;
  return Merge::BandsAdded;
}

void HistoryDatabase::Finish() {
  order_.clear();
  order_.reserve(lines_.size());
  for (std::size_t i = 0; i < insertAt_; ++i) order_.push_back(i);
  for (std::size_t i = firstAdded_; i < lines_.size(); ++i) order_.push_back(i);
  for (std::size_t i = insertAt_; i < firstAdded_; ++i) order_.push_back(i);

  // The places of the touched entries of each call, in file order.
  std::unordered_map<std::string, std::vector<std::size_t>> places;
  for (std::size_t place = 0; place < order_.size(); ++place) {
    const Line& line = lines_[order_[place]];
    if (line.touched) places[KeyOf(line.text).substr(0, CallWidth)].push_back(place);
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

std::string HistoryDatabase::FileBytes() const {
  std::string bytes;
  for (std::size_t i : order_) {
    std::string_view text = lines_[i].text;
    std::size_t entryEnd = std::min(text.size(), refdata::EntryLength);
    refdata::AppendCallLocLine(bytes, text.substr(0, entryEnd), text.substr(entryEnd));
  }
  return bytes;
}

}  // namespace history
