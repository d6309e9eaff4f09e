/*
 * Decides which rules the contest scores by and connects them to the rest of the logger. The
 * start-up reset clears the chosen rules and the live score. The later choice sets the country
 * lookup and the log redraw, reads the contest's details, and tries the command line's rules
 * before the kept ones. A failed choice or save ends in a notice, not in a stop.
 */
#include "app/contest_rules.h"

#include "commands/log_commands.h"
#include "entry/log_lines.h"
#include "main_screen/main_screen.h"
#include "platform/dos_files.h"
#include "platform/file_writes.h"
#include "platform/halt.h"
#include "platform/notices.h"
#include "refdata/country_table.h"
#include "reports/log_details.h"
#include "rules/chosen_rules.h"
#include "rules/live_score.h"

namespace core {
namespace {

// The country table stays loaded for the score once asked for; a printout
// that counted countries releases it, and the next question loads it again.
std::string CountryOfCall(std::string_view call) {
  if (refdata::CountryTable.empty() && platform::FileExists(refdata::CountryFileName)) refdata::LoadCountryTable();
  return refdata::CountryOfCall(call);
}

}  // namespace

void ResetContestRules() {
  rules::ResetChosenRules();
  rules::ResetLiveScore();
}

void ChooseContestRules() {
  rules::CountryOfCall = CountryOfCall;
  commands::LogWindowRedraw = RedrawLogRows;
  rules::ResetLiveScore();
  reports::LogDetails details = reports::ReadLogDetails();
  std::string notice;
  if (!RulesFromCommandLine.empty() && RulesFromCommandLine != details.Rules) {
    std::string error;
    if (rules::Choose(RulesFromCommandLine, error)) {
      details.Rules = RulesFromCommandLine;
      // The new rules are already in force here, so a failed write loses only the record for the
      // next start.
      auto failure = platform::TryFileOperation([&](platform::FileWrites& writes) {
        reports::WriteLogDetails(writes, details);
      });
      if (failure) notice = "Rules not kept: " + failure->Text();
    } else {
      std::string kept = rules::Restore(details.Rules);
      notice = error + " - scoring by " + rules::Current().Name + (kept.empty() ? "" : "; " + kept);
    }
  } else {
    notice = rules::Restore(details.Rules);
  }
  if (!notice.empty()) platform::PostNotice(notice);
  DrawLogHeader();
}

}  // namespace core
