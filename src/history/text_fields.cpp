#include "history/text_fields.h"

namespace history {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Digits(std::string_view text, std::size_t length, int64_t& value) {
  if (text.size() < length) return false;
  value = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsIgnoringCase(a, b);
}

bool StartsIgnoringCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (Lower(text[i]) != Lower(start[i])) return false;
  }
  return true;
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.empty()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (Lower(text[i]) == Lower(needle[0]) && StartsIgnoringCase(text.substr(i), needle)) return i;
  }
  return std::string_view::npos;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

int64_t ContactTime(std::string_view yyyymmdd, std::string_view hhmm) {
  int64_t date = 0, time = 0;
  if (!Digits(yyyymmdd, 8, date) || !Digits(hhmm, 4, time)) return 0;
  return date * 10000 + time;
}

int64_t ContactTimeShortYear(std::string_view yymmdd, std::string_view hhmm) {
  int64_t date = 0, time = 0;
  if (!Digits(yymmdd, 6, date) || !Digits(hhmm, 4, time)) return 0;
  int64_t century = date / 10000 >= 80 ? 19 : 20;
  return (century * 1000000 + date) * 10000 + time;
}

}  // namespace history
