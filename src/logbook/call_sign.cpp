#include "logbook/call_sign.h"

namespace core {
namespace {

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsBaseCall(std::string_view part) {
  if (part.size() < 3 || part.size() > 8 || !IsLetter(part.back())) return false;
  bool letter = false, digit = false;
  for (char c : part) {
    letter = letter || IsLetter(c);
    digit = digit || IsDigit(c);
  }
  return letter && digit;
}

}  // namespace

bool IsCallSign(std::string_view text) {
  if (text.size() < 3 || text.size() > 14) return false;
  for (char c : text) {
    if (!IsLetter(c) && !IsDigit(c) && c != '/') return false;
  }
  int parts = 0;
  bool base = false;
  std::size_t from = 0;
  for (;;) {
    std::size_t slash = text.find('/', from);
    std::string_view part = text.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from);
    if (part.empty() || ++parts > 3) return false;
    if (IsBaseCall(part)) {
      base = true;
    } else if (part.size() > 5) {
      return false;
    }
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }
  return base;
}

}  // namespace core
