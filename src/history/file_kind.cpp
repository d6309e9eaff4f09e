#include "history/file_kind.h"

#include "history/text_fields.h"
#include "platform/text_lines.h"

namespace history {
namespace {

constexpr std::size_t HeadLength = 4096;  // where the kind shows
// A log a contest robot archived carries the mail's header lines before
// its [REG1TEST] line; these many lines (in at most these many bytes) are
// passed over to find it.
constexpr int LeadingLinesPassed = 100;
constexpr std::size_t LeadingBytesPassed = 32768;

std::string_view WithoutLeadingSpace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n')) {
    text.remove_prefix(1);
  }
  return text;
}

// The first line that is not empty and not a "#" comment.
std::string_view FirstLine(std::string_view text) {
  platform::TextLines lines(text);
  for (std::string_view line; lines.Next(line);) {
    line = Trimmed(line);
    if (!line.empty() && line.front() != '#') return line;
  }
  return {};
}

bool IsNumber(std::string_view text, bool mayBeNegative) {
  text = Trimmed(text);
  if (mayBeNegative && !text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty() || text.size() > 10) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The 11 lines of a contest's parameter file: line 7 the keying port, line
// 8 the active time, line 10 the band 1..8.
bool IsContestHeader(std::string_view text) {
  platform::TextLines lines(text);
  std::string_view line[12];
  int count = 0;
  for (std::string_view next; count < 11 && lines.Next(next);) line[++count] = next;
  if (count < 10) return false;
  std::string_view band = Trimmed(line[10]);
  return IsNumber(line[7], false) && IsNumber(line[8], true) && band.size() == 1 && band[0] >= '1' && band[0] <= '8';
}

bool IsRegTestLine(std::string_view line) { return StartsIgnoringCase(Trimmed(line), "[REG1TEST"); }

// Where the [REG1TEST line starts, within the lines that may come before it.
std::size_t RegTestLineAt(std::string_view bytes) {
  std::string_view text = WithoutByteOrderMark(bytes.substr(0, LeadingBytesPassed));
  std::size_t skipped = bytes.size() - WithoutByteOrderMark(bytes).size();
  platform::TextLines lines(text);
  std::size_t at = 0;
  int count = 0;
  for (std::string_view line; count <= LeadingLinesPassed && lines.Next(line); ++count) {
    if (IsRegTestLine(line)) return skipped + at;
    at = lines.Position();
  }
  return std::string_view::npos;
}

}  // namespace

FileKind KindOfFile(std::string_view bytes) {
  std::string_view head = WithoutLeadingSpace(WithoutByteOrderMark(bytes.substr(0, HeadLength)));
  if (StartsIgnoringCase(head, "[REG1TEST") || RegTestLineAt(bytes) != std::string_view::npos) return FileKind::Edi;
  if (StartsIgnoringCase(head, "<ADX") ||
      (StartsIgnoringCase(head, "<?xml") && FindIgnoringCase(head, "<ADX") != std::string_view::npos)) {
    return FileKind::Adx;
  }
  if (StartsIgnoringCase(FirstLine(head), "!!Order!!")) return FileKind::CallHistory;
  if (FindIgnoringCase(bytes, "<EOH") != std::string_view::npos || FindIgnoringCase(bytes, "<EOR") != std::string_view::npos) {
    return FileKind::Adif;
  }
  if (IsContestHeader(bytes.substr(0, HeadLength))) return FileKind::Contest;
  return FileKind::Unknown;
}

}  // namespace history
