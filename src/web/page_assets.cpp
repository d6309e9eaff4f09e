#include "web/page_assets.h"

#include <array>

#include "station_view/map_svg.h"
#include "station_view/rate_svg.h"
#include "web/page_texts.h"

namespace web {

const PageAsset* FindPageAsset(std::string_view path) {
  // The drawings' styles are the page's too: the page shows them inline,
  // where only the page's own style sheet applies.
  static const std::array<PageAsset, 3> assets = {{
      {"/", "text/html; charset=utf-8", std::string(IndexHtml)},
      {"/page.js", "text/javascript; charset=utf-8", std::string(PageJs)},
      {"/page.css", "text/css; charset=utf-8",
       std::string(PageCss) + std::string(station_view::MapStyle()) + std::string(station_view::RateStyle()) + "\n"},
  }};
  for (const PageAsset& asset : assets) {
    if (asset.path == path) return &asset;
  }
  return nullptr;
}

}  // namespace web
