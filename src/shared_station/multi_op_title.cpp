// The title box of the status panel: the position's name left of the
// program's title (bright while the position is in step with the station),
// the station's score right of it; and the news of the station shown at
// the entry line's key reads.
#include <string>
#include <vector>

#include "logbook/band_log.h"
#include "platform/format.h"
#include "platform/video_memory.h"
#include "refdata/call_loc_database.h"
#include "screen/text_helpers.h"
#include "shared_station/multi_op.h"
#include "shared_station/multi_op_notices.h"
#include "shared_station/multi_op_skeds.h"
#include "shared_station/station_options.h"

namespace core {
namespace {

// Screen columns from 1, row 2.
constexpr int NameColumn = 4, ScoreColumn = 49, TitleRow = 2;
constexpr uint8_t NameInStep = 0x4E, NameAlone = 0x47, ScoreColour = 0x4F;

}  // namespace

void DrawStationTitle() {
  shared_station::Station* station = CurrentStation();
  if (!station) return;
  WaitingStationNews().titleStale = false;
  platform::VideoMemory& video = platform::Video();
  auto put = [&](int column, std::string_view text, uint8_t attribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      video.Write(column - 1 + static_cast<int>(i), TitleRow - 1,
                  platform::MakeCell(static_cast<uint8_t>(text[i]), attribute));
    }
  };
  put(NameColumn, screen::Padded(station->Position(), shared_station::PositionNameLimit),
      station->InStep() ? NameInStep : NameAlone);
  put(ScoreColumn, "STN" + platform::FormatInt(station->StationScore(), 7), ScoreColour);
}

bool StationNewsWaiting() {
  const StationNews& news = WaitingStationNews();
  return CurrentStation() && (news.titleStale || news.skedsPending || !news.entries.empty());
}

void RefreshStationDisplay() {
  shared_station::Station* station = CurrentStation();
  if (!station) return;
  StationNews& news = WaitingStationNews();
  std::vector<refdata::CallLocEntry> entries = std::move(news.entries);
  news.entries.clear();
  for (const refdata::CallLocEntry& entry : entries) refdata::MergeDatabaseEntry(entry);
  if (news.skedsPending) DeliverSkeds(*station, CurrentBand);
  if (news.titleStale) DrawStationTitle();
}

}  // namespace core
