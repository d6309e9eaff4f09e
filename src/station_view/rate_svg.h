#pragma once
// The rate graph as SVG: for every hour of the contest the contacts of each
// 10 minutes (thin bars) and of the whole hour (the wide bar behind them),
// and the claimed points of each hour as a line.
#include <cstdint>
#include <string>
#include <string_view>

#include "station_view/band_figures.h"

namespace station_view {

inline constexpr double RateWidth = 800;
inline constexpr double RateHeight = 260;
inline constexpr int64_t RateHoursShown = 48;  // the latest hours when the contest is longer

// Hours firstHour..lastHour (minutes since 1970 / 60) of the series.
std::string RateSvg(const RateSeries& rates, int64_t firstHour, int64_t lastHour, std::string_view title);
// The styles of the graph's classes, for a document or a page.
std::string_view RateStyle();

std::string RateSvgElement(const RateSeries& rates, int64_t firstHour, int64_t lastHour, std::string_view title,
                           double x, double y);

}  // namespace station_view
