#include "platform/text_lines.h"

namespace platform {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

bool NextTextLine(std::string_view bytes, std::size_t& position, std::string_view& line, std::size_t rawByteAt) {
  if (position >= bytes.size()) return false;
  std::size_t start = position;
  std::size_t end = bytes.find_first_of("\r\n", start);
  while (end != std::string_view::npos) {
    bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    bool endFollows = end + 1 == bytes.size() || IsLineEnd(bytes[end + 1]);
    if (end - start != rawByteAt || crLf || !endFollows) {
      line = bytes.substr(start, end - start);
      position = end + (crLf ? 2 : 1);
      return true;
    }
    end = bytes.find_first_of("\r\n", end + 1);  // the raw byte: the line end comes next
  }
  line = bytes.substr(start);
  position = bytes.size();
  return true;
}

std::string_view WithoutEndOfFileMark(std::string_view bytes, std::size_t rawByteAt) {
  if (bytes.empty() || bytes.back() != '\x1A') return bytes;
  bool atLineStart = bytes.size() == 1 || IsLineEnd(bytes[bytes.size() - 2]);
  if (rawByteAt != NoRawByte && !atLineStart) return bytes;
  bytes.remove_suffix(1);
  return bytes;
}

}  // namespace platform
