/*
 * Puts one band's contacts into an order that depends on their content alone, then takes the
 * points from calls another position has worked first. The sort moves indices, so the stamp keys
 * are built once per contact and the records move once.
 */
#include "shared_station/station_merge.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "logbook/call_compare_key.h"
#include "screen/text_helpers.h"

namespace shared_station {
namespace {

bool Digits(std::string_view text, std::size_t count) {
  if (text.size() != count) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The date is read as day, month, year: 010524 with 1230 gives 202405011230. The tilde sorts
// behind the digits.
std::string StampKey(const core::QsoRecord& record) {
  std::string_view date = record.Date.View();
  std::string_view utc = record.Utc.View();
  if (!Digits(date, 6) || !Digits(utc, 4)) return "~";
  int year = (date[4] - '0') * 10 + (date[5] - '0');
  std::string key = year > 90 ? "19" : "20";
  key += date.substr(4, 2);
  key += date.substr(2, 2);
  key += date.substr(0, 2);
  key += utc;
  return key;
}

std::vector<StationContact> MergeStationBand(std::vector<StationContact> contacts) {
  std::vector<std::string> stamps;
  stamps.reserve(contacts.size());
  std::vector<std::size_t> order(contacts.size());
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    stamps.push_back(StampKey(contacts[i].record));
    order[i] = i;
  }
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::tie(stamps[a], contacts[a].position, contacts[a].number) <
           std::tie(stamps[b], contacts[b].position, contacts[b].number);
  });
  std::vector<StationContact> merged;
  merged.reserve(contacts.size());
  std::unordered_map<std::string, std::string> firstPosition;  // call compare key -> who worked it first
  for (std::size_t index : order) {
    StationContact& contact = contacts[index];
    std::string key = core::CallCompareKey(contact.record.Call.View());
    if (!key.empty()) {
      // The first position in time order keeps the call. If A, B and A work it in turn, B gets 0
      // and A's second contact keeps its own points. A call with an empty key is left as it is.
      auto [found, inserted] = firstPosition.emplace(key, contact.position);
      if (!inserted && found->second != contact.position) contact.record.Points = 0;
    }
    merged.push_back(std::move(contact));
  }
  return merged;
}

int32_t BandPoints(const std::vector<StationContact>& merged) {
  int32_t sum = 0;
  for (const StationContact& contact : merged) sum += contact.record.Points;
  return sum;
}

}  // namespace shared_station
