#include "rules/band_scorer.h"

#include "logbook/call_compare_key.h"

namespace rules {
namespace {

// The call as the files give it to the robots: no blanks, every byte that
// is not printable ASCII (or is the field separator ";") as "?", letters
// in upper case.
std::string RobotCall(std::string_view call) {
  std::string text;
  for (char c : call) {
    auto code = static_cast<unsigned char>(c);
    if (c == ' ') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    text += code < 32 || code > 126 || c == ';' ? '?' : c;
  }
  return text;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// The key a multiplier of the kind is kept under among those of the others.
std::string KeyOf(MultiplierKind kind, const std::string& multiplier) {
  return std::string(1, static_cast<char>('0' + static_cast<int>(kind))) + multiplier;
}

}  // namespace

std::string StationKey(const Rules& rules, const core::QsoRecord& record) {
  std::string call = RobotCall(record.Call.View());
  std::string key = rules.Station == Stations::BaseCall ? core::CallCompareKey(call) : call;
  if (key.empty()) return key;
  switch (rules.Duplicate) {
    case Duplicates::BandMode: return key + "/" + Trimmed(record.Mode.View());
    case Duplicates::BandSquare: return key + "@" + std::string(record.Loc.View().substr(0, 4));
    case Duplicates::Band: break;
  }
  return key;
}

BandScorer::BandScorer(const Rules& rules, std::string_view band, std::string_view ownLocator, CountryLookup countryOf,
                       MultiplierSet* contest)
    : rules_(rules),
      band_(rules.Band(band)),
      distance_(rules, ownLocator),
      countryOf_(std::move(countryOf)),
      contest_(contest != nullptr ? contest : &bandMultipliers_) {
  if (rules.Count == MultiplierCount::PerBand) contest_ = &bandMultipliers_;
}

std::string BandScorer::MultiplierOf(MultiplierKind kind, const core::QsoRecord& record) const {
  std::string_view loc = record.Loc.View();
  switch (kind) {
    case MultiplierKind::Square: return LocatorCounts(rules_, loc) ? std::string(loc.substr(0, 4)) : std::string();
    case MultiplierKind::Locator: return loc.size() == 6 && LocatorCounts(rules_, loc) ? std::string(loc) : std::string();
    case MultiplierKind::Country: return countryOf_ ? Trimmed(countryOf_(RobotCall(record.Call.View()))) : std::string();
  }
  return {};
}

ContactScore BandScorer::AddLeftOut() {
  ++tally_.Lines;
  ++tally_.ImpossibleStamp;
  return {ContactClass::ImpossibleStamp};
}

ContactScore BandScorer::Add(const core::QsoRecord& record) {
  ++tally_.Lines;
  ContactScore contact;
  std::string station = StationKey(rules_, record);
  std::string_view loc = record.Loc.View();
  if (record.Loc == core::InvalidLocatorMark || station.empty()) {
    contact.Class = ContactClass::Invalid;
    ++tally_.Invalid;
    return contact;
  }
  if (band_ == nullptr) {
    contact.Class = ContactClass::NotInContest;
    ++tally_.NotInContest;
    return contact;
  }
  if (stations_.contains(station)) {
    contact.Class = ContactClass::Duplicate;
    ++tally_.Duplicates;
    return contact;
  }
  if (!LocatorCounts(rules_, loc)) {
    contact.Class = ContactClass::NoLocator;
    ++tally_.NoLocator;
    return contact;
  }
  contact.Class = ContactClass::Valid;
  stations_.insert(std::move(station));
  contact.Km = distance_.To(loc).value_or(0);
  contact.Points = band_->Fixed + band_->Factor * contact.Km;
  contact.NewSquare = squares_.insert(std::string(loc.substr(0, 4))).second;
  for (MultiplierKind kind : rules_.Multipliers) {
    std::string multiplier = MultiplierOf(kind, record);
    if (multiplier.empty() || !contest_->insert(KeyOf(kind, multiplier)).second) continue;
    contact.NewMultipliers = static_cast<uint8_t>(contact.NewMultipliers | (1u << static_cast<unsigned>(kind)));
    ++tally_.Multipliers;
  }
  ++tally_.Valid;
  tally_.QsoPoints += contact.Points;
  if (contact.NewSquare) ++tally_.Squares;
  // The first of equally long contacts is the best one; 0 km is no DX.
  if (contact.Km > tally_.BestKm) {
    tally_.BestKm = contact.Km;
    tally_.BestDx = static_cast<std::size_t>(tally_.Lines - 1);
  }
  return contact;
}

}  // namespace rules
