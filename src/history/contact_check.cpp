#include "history/contact_check.h"

#include "history/text_fields.h"
#include "locator/geometry.h"
#include "screen/text_helpers.h"

namespace history {
namespace {

constexpr std::size_t ShortestCall = 3;
constexpr std::size_t LongestCall = 14;  // the call field of a contact

std::string TrimmedUpper(std::string_view text) { return screen::UpperAscii(Trimmed(text)); }

bool IsCall(std::string_view call) {
  if (call.size() < ShortestCall || call.size() > LongestCall || call.front() == '/') return false;
  bool letter = false, digit = false;
  for (char c : call) {
    if (c >= 'A' && c <= 'Z') {
      letter = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '/') {
      return false;
    }
  }
  return letter && digit;
}

bool InRange(char c, char low, char high) { return c >= low && c <= high; }

bool IsLocator(std::string_view loc) {
  if (!locator::LocatorIsWellFormed(loc)) return false;
  if (loc.size() == 6) return true;
  if (loc.size() != 8 && loc.size() != 10) return false;
  if (!InRange(loc[6], '0', '9') || !InRange(loc[7], '0', '9')) return false;
  return loc.size() == 8 || (InRange(loc[8], 'A', 'X') && InRange(loc[9], 'A', 'X'));
}

}  // namespace

Skip CheckContact(const FoundContact& contact, uint8_t chosenBands, CheckedContact& checked) {
  checked.call = TrimmedUpper(contact.call);
  if (!IsCall(checked.call)) return Skip::BadCall;
  checked.locator = TrimmedUpper(contact.locator);
  if (checked.locator.empty()) return Skip::NoLocator;
  if (!IsLocator(checked.locator)) return Skip::BadLocator;
  checked.locator.resize(6);
  if (contact.needsBand && contact.bands == 0) return Skip::NoBand;
  if (contact.bands != 0 && (contact.bands & chosenBands) == 0) return Skip::OtherBand;
  checked.bands = contact.bands & chosenBands;
  return Skip::None;
}

}  // namespace history
