/*
 * Writes one SVG file for each band with contacts. WriteMapFiles takes the figures and the
 * outlines once, so all files of a run show the same state of the log, then builds each text with
 * MapFileText and replaces the file through the given FileWrites. Outlines that cannot be read do
 * not stop the export: a notice is posted and the maps are drawn without them. Band numbers start
 * at 1 and index the arrays directly.
 */
#include "station_view/map_files.h"

#include "logbook/band_log.h"
#include "logbook/band_records.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "platform/host_files.h"
#include "platform/notices.h"
#include "platform/reference_files.h"
#include "platform/replacement_file.h"
#include "screen/status_message.h"
#include "station_view/map_svg.h"
#include "station_view/markup.h"
#include "station_view/page_json.h"
#include "station_view/rate_svg.h"

namespace station_view {
namespace {

constexpr int NoticeRow = 19;

}  // namespace

std::string MapFileName(int band) { return core::ContestName.Str() + "_" + std::string(core::BandTable[band].Label) + ".SVG"; }

std::shared_ptr<const Outlines> LoadOutlines(std::string& problem) {
  std::string folder = platform::ReferenceDirectory();
  std::string path = folder + "/" + std::string(OutlinesFile);
  std::string text;
  std::string error;
  // The test for an empty folder comes first, so that a path starting at the root is not tried by
  // accident. The result is an empty set rather than null, which lets callers dereference it
  // unchecked.
  if (folder.empty() || !platform::ReadHostFile(path, text, error)) {
    problem = "the map has no coastlines: " + (folder.empty() ? std::string("no share folder") : path + ": " + error);
    return std::make_shared<const Outlines>();
  }
  int skipped = 0;
  auto outlines = std::make_shared<const Outlines>(ParseOutlines(text, skipped));
  // problem can be set although usable outlines are returned, so it is a notice and not a sign of
  // failure.
  if (skipped > 0) problem = path + ": " + std::to_string(skipped) + " lines are no outline and were left out";
  return outlines;
}

StationFigures CurrentStationFigures() {
  ContestInfo contest{core::ContestName.Str(), core::OwnCall.Str(), core::OwnLocator.Str(), "", core::CurrentBand};
  // One entry more than there are bands: index 0 stays null so that the band number is the index.
  std::array<std::shared_ptr<const BandLog>, core::BandCount + 1> logs{};
  for (int band = 1; band <= core::BandCount; ++band) {
    auto log = std::make_shared<BandLog>();
    log->records = core::BandRecordsForLogs(band);
    logs[static_cast<std::size_t>(band)] = std::move(log);
  }
  return ComputeStationFigures(std::move(contest), logs);
}

std::string MapFileText(const StationFigures& station, int band, const Outlines& outlines) {
  // The band's entry must not be null, even for a band without contacts.
  const BandFigures& figures = *station.bands[static_cast<std::size_t>(band)];
  // Taken from the whole station, not from this band, so the rate graphs of all files share one
  // time axis.
  HourSpan hours = ContestHours(station);
  std::string label = std::string(core::BandTable[band].Label);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"1060\" viewBox=\"0 0 800 1060\">\n<title>" +
         EscapeXml(station.contest.contest) + " " + label + " - " + EscapeXml(station.contest.call) + " " +
         EscapeXml(station.contest.locator) + "</title>\n" + MapSvgElement(figures, station.contest, outlines, 0, 0) +
         RateSvgElement(figures.rates, hours.first, hours.last, label + " MHz band", 0, 800) + "</svg>\n";
}

void WriteMapFiles(platform::FileWrites& writes) {
  StationFigures station = CurrentStationFigures();
  std::string problem;
  std::shared_ptr<const Outlines> outlines = LoadOutlines(problem);
  if (!problem.empty()) platform::PostNotice(problem);
  int written = 0;
  for (int band = 1; band <= core::BandCount; ++band) {
    // A skipped band's file from an earlier run is not removed here.
    if (station.bands[static_cast<std::size_t>(band)]->log->records.empty()) continue;
    auto file = writes.Replace(MapFileName(band));
    file.Write(MapFileText(station, band, *outlines));
    file.Commit();
    ++written;
  }
  if (written == 0) {
    screen::ShowStatusMessage(NoticeRow, "No QSO logged - nothing to do!");
    return;
  }
  screen::ShowStatusMessage(NoticeRow, "MAP ready -> " + core::ContestName.Str() + "_*.SVG !");
}

}  // namespace station_view
