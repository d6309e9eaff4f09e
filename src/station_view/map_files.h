#pragma once
// MAP: the map and the rate graph of every band with contacts as one SVG
// file each, NAME_144.SVG and so on, for the contest report and the club's
// web site. Foreground; written the way the exports write their files.
#include <memory>
#include <string>

#include "platform/file_writes.h"
#include "station_view/outlines.h"
#include "station_view/station_figures.h"

namespace station_view {

// NAME_144.SVG for band 2.
std::string MapFileName(int band);

// The outlines of the share folder; an empty set, and the reason in
// problem, when the file cannot be read.
std::shared_ptr<const Outlines> LoadOutlines(std::string& problem);

// The contest as the logs are written from it (core::BandRecordsForLogs)
// and the contest's header.
StationFigures CurrentStationFigures();

// The text of NAME_144.SVG: the band's map above its rate graph.
std::string MapFileText(const StationFigures& station, int band, const Outlines& outlines);

// Writes one file per band with contacts and says so on the screen.
void WriteMapFiles(platform::FileWrites& writes);

}  // namespace station_view
