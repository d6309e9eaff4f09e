#pragma once
// Reading the text files the logger writes for the contest manager in the
// end-to-end tests: their CR LF lines and the value of a key.
#include <string>
#include <vector>

namespace e2e {

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines ended by CR LF, without it.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

// The value of "KEY=" in an EDI file, or of "TAG: " in a Cabrillo file.
inline std::string ValueOf(const std::string& text, const std::string& key) {
  for (const std::string& line : Lines(text)) {
    if (line.starts_with(key)) return line.substr(key.size());
  }
  return "(no " + key + ")";
}

}  // namespace e2e
