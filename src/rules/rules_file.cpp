#include "rules/rules_file.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/host_files.h"

namespace rules {
namespace {

constexpr std::size_t MaxNameLength = 8;
constexpr uint64_t MaxFileSize = 64 * 1024;

}  // namespace

bool IsRulesName(std::string_view name) {
  auto allowed = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'; };
  return !name.empty() && name.size() <= MaxNameLength && std::all_of(name.begin(), name.end(), allowed);
}

std::string RulesFileName(std::string_view name) { return std::string(name) + ".RUL"; }

bool LoadRulesText(std::string_view fileName, std::string_view name, Rules& rules, std::string& text,
                   RulesError& error) {
  std::vector<platform::DirectoryEntry> found = platform::FindFiles(fileName, platform::AttrAnyFile);
  if (found.empty()) {
    error = {0, "there is no such file here"};
    return false;
  }
  if (found.front().size > MaxFileSize) {
    error = {0, "the file is larger than 64 KiB"};
    return false;
  }
  std::string path, whyNot, bytes, failure;
  if (!platform::DosFilePath(fileName, path, whyNot) || !platform::ReadHostFile(path, bytes, failure)) {
    error = {0, "cannot be read: " + (whyNot.empty() ? failure : whyNot)};
    return false;
  }
  if (!ParseRules(bytes, name, rules, error)) return false;
  text = std::move(bytes);
  return true;
}

bool LoadRulesFile(std::string_view name, Rules& rules, RulesError& error) {
  std::string text;
  if (!IsRulesName(name)) {
    error = {0, "a rules name is 1 to 8 of A-Z, 0-9, _ and -"};
    return false;
  }
  return LoadRulesText(RulesFileName(name), name, rules, text, error);
}

std::vector<std::string> RulesFileNames() {
  std::vector<std::string> names;
  for (const platform::DirectoryEntry& entry : platform::FindFiles("*.RUL", platform::AttrAnyFile)) {
    std::string stem = entry.name.substr(0, entry.name.find('.'));
    if (IsRulesName(stem)) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rules
