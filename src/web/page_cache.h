#pragma once
// The server thread's figures and texts of the latest snapshot: each band
// is scored again only when its contacts changed, and the JSON and the SVGs
// are made once per snapshot, when first asked for.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "station_view/outlines.h"
#include "station_view/station_figures.h"
#include "web/station_snapshot.h"

namespace web {

class PageCache {
 public:
  explicit PageCache(std::shared_ptr<const station_view::Outlines> outlines) : outlines_(std::move(outlines)) {}

  // Brings everything up to the snapshot.
  void Update(const std::shared_ptr<const StationSnapshot>& snapshot);
  uint64_t Version() const { return version_; }

  const std::string& Json();
  const std::string& MapSvg(int band);
  // Band 0: the whole station.
  const std::string& RateSvg(int band);

 private:
  std::shared_ptr<const station_view::Outlines> outlines_;
  uint64_t version_ = 0;
  bool updated_ = false;
  std::string locator_;
  std::string position_;
  std::array<PublishedBand, core::BandCount + 1> sources_{};
  std::array<std::shared_ptr<const station_view::BandFigures>, core::BandCount + 1> figures_{};
  station_view::StationFigures station_;
  std::optional<std::string> json_;
  std::array<std::optional<std::string>, core::BandCount + 1> maps_{};
  std::array<std::optional<std::string>, core::BandCount + 1> rates_{};
};

}  // namespace web
