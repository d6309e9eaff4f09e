#include <algorithm>
#include <string>

#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "platform/text_output.h"
#include "refdata/call_loc_database.h"
#include "screen/direct_output.h"
#include "screen/main_layout.h"

namespace refdata {
namespace {

// The area below the log window where the entries of a call are listed.
constexpr int AreaLeft = 1, AreaTop = 19, AreaRight = 56, AreaBottom = 25;
constexpr uint8_t Red = 4;

// A band as the big digits show it: their ":" is the G of 10G.
std::string BandText(int band) {
  std::string text(core::BandTable[band].DisplayText);
  std::replace(text.begin(), text.end(), ':', 'G');
  return text;
}

// One entry on a row: its locator at the left, then under each band's
// column the band's text where it has been worked. Written straight into
// the cells, so no byte of a damaged entry can move the cursor.
void ShowEntry(const CallLocEntry& entry, int row) {
  uint8_t bands = EntryBandSet(entry);
  for (int b = 1; b <= core::BandCount; ++b) {
    bool worked = (bands & (1u << (b - 1))) != 0;
    std::string text = worked ? BandText(b) + " " : std::string(5, ' ');
    screen::WriteAt(9 + 6 * (b - 1), row, text);
  }
  std::string locator(EntryLocator(entry));
  screen::WriteAt(1, row, locator + " ");
}

}  // namespace

void LookupCall(std::string_view call, bool leftWithAltP) {
  std::string key = PadCall(call);
  ClearDbMatches();
  std::string last;
  platform::Window(AreaLeft, AreaTop, AreaRight, AreaBottom);
  platform::TextBackground(Red);
  for (uint16_t i = 1; DbLoaded && i <= DbCount; ++i) {
    const CallLocEntry& entry = CallLocDatabase[i];
    // The blank-filled key finds the entries whose call is the call.
    if (entry.View().find(key) == std::string_view::npos) continue;
    last = EntryLocator(entry);
    if (DbMatches.Count < DbMatchesCapacity) {
      std::string_view text = entry.View();
      DbMatches.Items[++DbMatches.Count] = text.substr(std::min<std::size_t>(text.size(), key.size()));
    }
    ShowEntry(entry, DbMatches.Count);  // a 7th and every later match use row 7
  }
  if (core::CurrentIndex == core::NextIndex) {
    core::QsoRecord& contact = core::Record(core::NextIndex);
    if (contact.Loc.Empty()) contact.Loc = last;
    if (leftWithAltP) contact.Loc = "";
  }
  screen::MakeLogWindowCurrent();
}

std::string NewestLocatorOf(std::string_view call) {
  if (call.empty() || !DbLoaded) return {};
  std::string key = PadCall(call);
  for (uint16_t i = DbCount; i >= 1; --i) {
    const CallLocEntry& entry = CallLocDatabase[i];
    if (entry.View().find(key) != std::string_view::npos) return std::string(EntryLocator(entry));
  }
  return {};
}

bool NextDbLocator() {
  if (DbMatches.Count == 0) return false;
  ++DbMatchIndex;
  if (DbMatchIndex > DbMatches.Count) DbMatchIndex = 1;
  core::Record(core::NextIndex).Loc = DbMatches.Items[DbMatchIndex].View().substr(0, 6);
  return true;
}

}  // namespace refdata
