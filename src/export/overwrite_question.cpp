#include "export/overwrite_question.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "screen/boxes.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"

namespace exports {
namespace {

// One name: "  File NAME exist! Overwrite? Y/N". More: each name on a line
// of its own under "  Files", and the question below them.
std::vector<std::string> QuestionLines(const std::vector<std::string>& existing) {
  if (existing.size() == 1) return {"  File " + existing.front() + " exist! Overwrite? Y/N"};
  std::vector<std::string> lines;
  for (const std::string& name : existing) lines.push_back((lines.empty() ? "  Files " : "        ") + name);
  lines.push_back("  exist! Overwrite? Y/N");
  return lines;
}

}  // namespace

bool ConfirmOverwrite(std::string_view name) {
  const std::string names[] = {std::string(name)};
  return ConfirmOverwrite(names);
}

bool ConfirmOverwrite(std::span<const std::string> names) {
  std::vector<std::string> existing;
  for (const std::string& name : names) {
    if (platform::FileExists(name)) existing.push_back(screen::UpperAscii(name));
  }
  if (existing.empty()) return true;
  uint8_t key = screen::PromptBox(QuestionLines(existing), "WARNING");
  if (key == 'Y' || key == 'y') return true;
  screen::FlushKeyboard();
  return false;
}

}  // namespace exports
