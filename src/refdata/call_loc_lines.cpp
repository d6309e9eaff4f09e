#include "refdata/call_loc_lines.h"

namespace refdata {

void AppendCallLocLine(std::string& out, std::string_view entry, std::string_view tail) {
  out += entry;
  bool bandSetEndsLine = entry.size() == EntryLength && (entry.back() == '\r' || entry.back() == '\n');
  if (!tail.empty() && bandSetEndsLine) {
    out += "\r\n;";
  }
  out += tail;
  out += "\r\n";
}

}  // namespace refdata
