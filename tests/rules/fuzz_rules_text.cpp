// The rules file reader fed any bytes. Whatever they are, the text is
// refused with a line within the text (or 0) and a reason, leaving the
// rules as they were, or it gives rules that score a small log of every
// kind of contact without a fault: every points and score at least 0, the
// claim the sum of its parts where the rules add the bands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/working_directory.h"
#include "rules/band_scorer.h"
#include "rules/contest_score.h"
#include "rules/rules_text.h"

namespace {

core::QsoRecord Contact(int nr, const char* call, const char* loc, const char* mode) {
  core::QsoRecord record = core::BlankRecord(nr);
  record.Call = call;
  record.Loc = loc;
  record.Mode = mode;
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  rules::Rules rules;
  rules.Title = "before";
  rules::RulesError error;
  if (!rules::ParseRules(text, "FUZZ", rules, error)) {
    fuzzing::Require(rules.Title == "before");
    fuzzing::Require(!error.Reason.empty());
    fuzzing::Require(error.Line >= 0 && static_cast<std::size_t>(error.Line) <= size + 1);
    return 0;
  }
  fuzzing::Require(!rules.Bands.empty() && !rules.Title.empty());
  auto country = [](std::string_view call) { return std::string(call.substr(0, 2)); };
  rules::MultiplierSet contest;
  std::vector<rules::ScoredBand> bands;
  for (const char* band : {"50", "144", "432", "10G", "222"}) {
    rules::BandScorer scorer(rules, band, "JO62QM", country, &contest);
    const core::QsoRecord records[] = {
        Contact(1, "DL1ABC/P", "JO50VF", "CW "), Contact(2, "OE/DL1ABC", "JO50VF", "SSB"),
        Contact(3, "SM7ABC", "JO65", "CW "),     Contact(4, "OK1KKK", core::InvalidLocatorMark.c_str(), "CW "),
        Contact(5, "RA9ABC", "RR99XX", "FM "),   Contact(6, "", "JO62QM", "CW "),
        Contact(7, "G4ABC", "IO91", "SSB"),      Contact(8, "DL1ABC", "JO62QM", "CW ")};
    for (const core::QsoRecord& record : records) {
      rules::ContactScore score = scorer.Add(record);
      fuzzing::Require(score.Points >= 0 && score.Km >= 0);
      fuzzing::Require(score.Class == rules::ContactClass::Valid || score.Points == 0);
    }
    bands.push_back({band, scorer.Tally()});
  }
  rules::Claim claim = rules::ClaimOf(rules, bands);
  fuzzing::Require(claim.Score >= 0 && claim.QsoPoints >= 0);
  if (rules.Combine == rules::Combination::PerBand) {
    int64_t sum = 0;
    for (const rules::ScoredBand& band : bands) sum += rules::BandScoreOf(rules, band.Tally);
    fuzzing::Require(sum == claim.Score);
  }
  fuzzing::Require(!rules::ClaimText(rules, bands).empty());
  return 0;
}
