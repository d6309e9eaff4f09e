// The title box of the status panel: the position's name left of the
// program's title (bright while the position is in step with the station),
// the station's score right of it (or how much of the station is here
// while it is not all here); and the news of the station shown at the entry
// line's key reads.
#include <optional>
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

// Screen columns from 1, row 2. The score has the cells from its column to
// the box's border (59): "STN" and a blank before the figure.
constexpr int NameColumn = 4, ScoreColumn = 49, TitleRow = 2;
constexpr int FigureWidth = 6;
constexpr uint8_t NameInStep = 0x4E, NameAlone = 0x47, ScoreColour = 0x4F;

// Up to six digits as they are, then whole thousands ("12345k"), then
// whole millions ("2147M"): never wider than its cells.
std::string ScoreFigure(int32_t score) {
  std::string figure = std::to_string(score);
  if (figure.size() > FigureWidth) figure = std::to_string(score / 1000) + "k";
  if (figure.size() > FigureWidth) figure = std::to_string(score / 1000000) + "M";
  return figure;
}

// The score, or while the station is not all here, how much of it is.
std::string ScoreText(shared_station::Station& station) {
  std::optional<int> percent = station.SyncPercent();
  if (percent) return "SYNC" + platform::FormatInt(*percent, FigureWidth - 1) + "%";
  std::string figure = ScoreFigure(station.StationScore());
  return "STN" + std::string(FigureWidth + 1 - figure.size(), ' ') + figure;
}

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
  put(ScoreColumn, ScoreText(*station), ScoreColour);
}

std::string StationCheckCaveat() {
  shared_station::Station* station = CurrentStation();
  std::optional<int> percent = station ? station->SyncPercent() : std::nullopt;
  if (!percent) return {};
  return "STATION SYNC " + std::to_string(*percent) + "%: THE CHECK MAY MISS CONTACTS";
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
