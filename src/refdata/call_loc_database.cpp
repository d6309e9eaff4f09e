#include "refdata/call_loc_database.h"

#include "refdata/call_loc_ages.h"

namespace refdata {
namespace {
constexpr std::size_t CallWidth = 8;
constexpr std::size_t LocatorWidth = 6;
}  // namespace

std::string PadCall(std::string_view call) {
  std::string padded(call.substr(0, CallWidth));
  padded.resize(CallWidth, ' ');
  return padded;
}

std::string_view EntryCall(const CallLocEntry& entry) { return entry.View().substr(0, CallWidth); }

std::string_view EntryLocator(const CallLocEntry& entry) {
  std::string_view text = entry.View();
  return text.size() > CallWidth ? text.substr(CallWidth, LocatorWidth) : std::string_view{};
}

uint8_t EntryBandSet(const CallLocEntry& entry) {
  std::string_view text = entry.View();
  return text.size() > CallWidth + LocatorWidth ? static_cast<uint8_t>(text[CallWidth + LocatorWidth]) : 0;
}

void ClearDbMatches() { DbMatches.Count = 0; }

void ResetDatabase() {
  ReleaseDatabase();
  DbCount = 0;
  DbChanged = false;
  WorkedAges.clear();
  AgesChanged = false;
  DbMatches = DbMatchList{};
  DbMatchIndex = 0;
}

}  // namespace refdata
