/*
 * Holds the one set of rules in force and a count of its changes, and replaces the set by a rules
 * file, by the kept copy or by the default. A file is parsed into a local Rules first, so one that
 * is refused leaves the current set alone.
 */
#include "rules/chosen_rules.h"

#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "platform/file_writes.h"
#include "platform/halt.h"
#include "rules/rules_file.h"
#include "rules/rules_text.h"

namespace rules {
namespace {

Rules CurrentRules = DefaultRules();
uint32_t Version = 0;

// Assigns in place, so a reference from Current() shows the new rules afterwards. The count rises
// even when the same rules are chosen again.
void MakeCurrent(Rules rules) {
  CurrentRules = std::move(rules);
  ++Version;
}

// The text kept beside the contest; a disk that takes no file leaves the
// contest scoring as chosen, only without the copy.
void KeepText(std::string_view text) {
  (void)platform::TryFileOperation([&](platform::FileWrites& writes) {
    auto file = writes.Replace(KeptRulesFileName());
    file.Write(text);
    file.Commit();
  });
}

}  // namespace

const Rules& Current() { return CurrentRules; }

uint32_t CurrentVersion() { return Version; }

std::string KeptRulesFileName() { return core::ContestName.Str() + ".RLS"; }

bool Choose(std::string_view name, std::string& error) {
  Rules rules;
  RulesError failure;
  std::string text;
  if (!IsRulesName(name)) {
    error = std::string(name) + ": a rules name is 1 to 8 of A-Z, 0-9, _ and -";
    return false;
  }
  if (!LoadRulesText(RulesFileName(name), name, rules, text, failure)) {
    error = ErrorText(RulesFileName(name), failure);
    return false;
  }
  // Reached only after the text has parsed, so a refused file does not overwrite the earlier copy.
  KeepText(text);
  MakeCurrent(std::move(rules));
  return true;
}

std::string Restore(std::string_view keptName) {
  if (keptName.empty()) {
    ResetChosenRules();
    return {};
  }
  Rules rules;
  RulesError failure;
  std::string text;
  if (IsRulesName(keptName) && LoadRulesText(RulesFileName(keptName), keptName, rules, text, failure)) {
    KeepText(text);
    MakeCurrent(std::move(rules));
    return {};
  }
  // The default needs no file: the logger has it built in.
  if (keptName == DefaultRulesName && !platform::FileExists(RulesFileName(keptName))) {
    ResetChosenRules();
    return {};
  }
  // The reason is put in words here, while failure still describes the rules file; the copy
  // reports into its own keptFailure.
  std::string why = IsRulesName(keptName) ? ErrorText(RulesFileName(keptName), failure)
                                          : std::string(keptName) + ": no rules name";
  std::string keptText;
  RulesError keptFailure;
  // The copy is parsed under the kept name, not its file name, and is not written again.
  if (platform::FileExists(KeptRulesFileName()) &&
      LoadRulesText(KeptRulesFileName(), keptName, rules, keptText, keptFailure)) {
    MakeCurrent(std::move(rules));
    return why + " - scoring as before";
  }
  ResetChosenRules();
  return why + " - scoring by " + std::string(DefaultRulesName);
}

void ResetChosenRules() { MakeCurrent(DefaultRules()); }

}  // namespace rules
