#include "rules/rules.h"

#include <algorithm>
#include <array>

#include "rules/rules_text.h"

namespace rules {
namespace {

// The logger's bands, then the other bands of the microwave contests and
// of the contests beyond Region 1, which a rules file may name too.
constexpr std::array<std::string_view, 15> BandLabels = {"50",  "144", "432", "1G2", "2G3", "3G4", "5G6", "10G",
                                                        "70",  "222", "902", "24G", "47G", "76G", "122G"};
constexpr std::array<std::string_view, 8> LoggerBands = {"50", "144", "432", "1G2", "2G3", "3G4", "5G6", "10G"};

Rules ParseDefault() {
  Rules rules;
  RulesError error;
  if (!ParseRules(DefaultRulesText(), DefaultRulesName, rules, error)) {
    // The shipped file is checked by the tests; this is a build that
    // changed it without them.
    rules.Name = std::string(DefaultRulesName);
    rules.Title = "IARU Region 1";
    for (std::string_view label : LoggerBands) rules.Bands.push_back({std::string(label), 0, 1});
  }
  return rules;
}

}  // namespace

std::vector<CabrilloField> DefaultCabrilloQso() {
  using enum CabrilloField;
  return {Freq, Mode, Date, Time, MyCall, RsSent, SerialSent, MyLocator, Call, RsReceived, SerialReceived, Locator};
}

const BandRule* Rules::Band(std::string_view label) const {
  auto found = std::find_if(Bands.begin(), Bands.end(), [&](const BandRule& band) { return band.Label == label; });
  return found == Bands.end() ? nullptr : &*found;
}

bool Rules::UsesDistance() const {
  return std::any_of(Bands.begin(), Bands.end(), [](const BandRule& band) { return band.Factor > 0; });
}

bool Rules::IsPlainDistance() const {
  if (!Multipliers.empty() || Combine != Combination::PerBand || Locator != LocatorNeeded::Full ||
      Duplicate != Duplicates::Band || Station != Stations::BaseCall) {
    return false;
  }
  return std::all_of(LoggerBands.begin(), LoggerBands.end(), [this](std::string_view label) {
    const BandRule* band = Band(label);
    return band != nullptr && band->Fixed == 0 && band->Factor == 1;
  });
}

bool Rules::HasMultiplier(MultiplierKind kind) const {
  return std::find(Multipliers.begin(), Multipliers.end(), kind) != Multipliers.end();
}

bool IsKnownBandLabel(std::string_view label) {
  return std::find(BandLabels.begin(), BandLabels.end(), label) != BandLabels.end();
}

const Rules& DefaultRules() {
  static const Rules rules = ParseDefault();
  return rules;
}

}  // namespace rules
