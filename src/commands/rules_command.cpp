// RULES: the picker of the directory's rules files; RULESNAME (RULESARRLJUN,
// the call field taking no "_") chooses NAME.RUL at once. The rules chosen are kept in NAME.LGD; a file
// that is missing or refused is said with its name, line and reason on the
// notice line, and the contest goes on under the rules it had.
#include <string>

#include "commands/command_screen.h"
#include "commands/log_commands.h"
#include "commands/rules_picker.h"
#include "main_screen/main_screen.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "reports/log_details.h"
#include "rules/chosen_rules.h"
#include "rules/rules_file.h"

namespace commands {
namespace {

constexpr std::size_t NameLength = 8;

// The call field takes no "_": RULESARRLJUN names ARRL_JUN.RUL too.
std::string RulesNamed(const std::string& typed) {
  auto squeezed = [](std::string name) {
    std::erase(name, '_');
    return name;
  };
  for (const std::string& name : rules::RulesFileNames()) {
    if (name == typed) return name;
  }
  for (const std::string& name : rules::RulesFileNames()) {
    if (squeezed(name) == squeezed(typed)) return name;
  }
  return typed;
}

void Choose(const std::string& name) {
  std::string error;
  if (!rules::Choose(name, error)) {
    platform::PostNotice(error + " - scoring by " + rules::Current().Name + " as before");
    return;
  }
  (void)RunFileWork("Rules not kept", [&](platform::FileWrites& writes) {
    reports::LogDetails details = reports::ReadLogDetails();
    details.Rules = name;
    reports::WriteLogDetails(writes, details);
  });
  platform::PostNotice("Scoring by " + name + ": " + rules::Current().Title);
  core::DrawLogHeader();
  if (LogWindowRedraw != nullptr) LogWindowRedraw();
  core::ShowStatistics();
}

}  // namespace

void RunRules(std::string_view text) {
  std::string named(Parameter(text, 6, NameLength));
  if (!named.empty()) {
    Choose(RulesNamed(named));
    return;
  }
  if (std::optional<std::string> picked = PickRules()) Choose(*picked);
}

}  // namespace commands
