#include "refdata/call_loc_lines.h"

namespace refdata {

std::vector<std::string> SplitCallLocLines(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == '\x1A' && (bytes.size() == 1 || bytes[bytes.size() - 2] == '\n')) {
    bytes.remove_suffix(1);
  }
  std::string_view end = bytes.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";

  std::vector<std::string> lines;
  std::size_t position = 0;
  while (position < bytes.size()) {
    std::size_t found = bytes.find(end, position);
    if (found == std::string_view::npos) {
      lines.emplace_back(bytes.substr(position));
      break;
    }
    lines.emplace_back(bytes.substr(position, found - position));
    position = found + end.size();
  }
  return lines;
}

}  // namespace refdata
