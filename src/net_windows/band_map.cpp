#include "net_windows/band_map.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "cluster/cluster_view.h"
#include "keyer/keyer_state.h"
#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "net_windows/link_text.h"
#include "net_windows/worked_bands.h"
#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "refdata/call_loc_database.h"
#include "screen/direct_output.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"

namespace net_windows {
namespace {

namespace ascii = platform::ascii;
namespace scan = platform::scan;

constexpr int Width = 78, FirstRow = 2, Rows = 20;
constexpr uint8_t Heading = 0x1B, New = 0x1F, Worked = 0x1E, Dupe = 0x18, Bar = 0x70, Good = 0x1A, Bad = 0x1C;

void Row(int row, std::string_view text, uint8_t attr) {
  screen::FastWrite(1, row, screen::Padded(text.substr(0, Width), Width), attr);
}

std::string Right(std::string text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string KilohertzText(int64_t hz) { return std::to_string(hz / 1000) + "." + std::to_string(hz % 1000 / 100); }

std::string AgeText(int64_t nanoseconds) {
  int64_t minutes = nanoseconds / 60'000'000'000;
  return minutes < 1 ? "now" : std::to_string(minutes) + "m";
}

class BandMap {
 public:
  std::optional<PickedStation> Run() {
    keyer::SetTxIndicatorHold(true);
    platform::TextBackground(1);
    screen::OpenWindow(1, 1, 80, 25, " BAND MAP  DX CLUSTER ", 0x1E, 0x1B);
    platform::ClrScr();
    uint64_t drawn = cluster::View().generation - 1;
    while (open_) {
      if (cluster::View().generation != drawn || changed_) {
        drawn = cluster::View().generation;
        changed_ = false;
        Draw();
      }
      if (!platform::WaitForKeyOrWake([&] { return cluster::View().generation != drawn; })) continue;
      Key(platform::ReadKey());
    }
    screen::CloseWindow();
    keyer::SetTxIndicatorHold(false);
    return picked_;
  }

 private:
  // The order follows the spots; the bar stays on the same station.
  void EnsureOrdered() {
    cluster::ClusterView& view = cluster::WindowView();
    if (view.generation == orderedGeneration_) return;
    view.spots.Expire(platform::ProgramUtcNanoseconds());
    order_ = view.spots.Ordered(core::CurrentBand);
    orderedGeneration_ = view.generation;
    for (std::size_t i = 0; i < order_.size(); ++i) {
      if (order_[i]->spot.band == selectedBand_ && order_[i]->spot.call.View() == selectedCall_) {
        selected_ = static_cast<int>(i);
      }
    }
  }

  std::string LocatorOf(const cluster::Spot& spot) {
    if (!spot.locator.Empty()) return spot.locator.Str();
    auto [known, added] = databaseLocators_.try_emplace(spot.call.Str());
    if (added) known->second = DatabaseLocatorOf(spot.call.View());
    return known->second;
  }

  std::string Line(const cluster::HeardSpot& heard, int64_t now, uint8_t& attr) {
    const cluster::Spot& spot = heard.spot;
    std::string loc = LocatorOf(spot);
    std::string qrb, azimuth;
    if (locator::IsFullLocator(loc) && locator::LocatorIsWellFormed(core::OwnLocator.View())) {
      double longitude = 0, latitude = 0, bearing = 0;
      int16_t km = 0;
      locator::LocatorToPosition(loc, longitude, latitude);
      locator::ComputeQrb(locator::OwnLatitude, latitude, locator::OwnLongitude, longitude, km, bearing);
      qrb = std::to_string(km);
      azimuth = std::to_string(static_cast<int>(bearing + 0.5) % 360);
    }
    uint8_t bands = worked_.Of(spot.call.View());
    std::string mark = WorkedBands::Has(bands, spot.band) ? "DUPE" : bands != 0 ? "WKD" : "NEW";
    attr = WorkedBands::Has(bands, spot.band) ? Dupe : bands != 0 ? Worked : New;
    return " " + Right(KilohertzText(spot.hz), 10) + " " + screen::Padded(spot.call.View(), 13) +
           screen::Padded(loc, 7) + Right(qrb, 5) + " " + Right(azimuth, 3) + "  " + screen::Padded(mark, 5) +
           screen::Padded(spot.spotter.View(), 10) + " " + Right(AgeText(now - heard.heardAt), 4) + " " + spot.comment;
  }

  void Draw() {
    EnsureOrdered();
    const cluster::ClusterView& view = cluster::View();
    int count = static_cast<int>(order_.size());
    selected_ = std::clamp(selected_, 0, std::max(0, count - 1));
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + Rows) top_ = selected_ - Rows + 1;
    top_ = std::clamp(top_, 0, std::max(0, count - Rows));
    if (selected_ < count) {
      selectedBand_ = order_[static_cast<std::size_t>(selected_)]->spot.band;
      selectedCall_ = order_[static_cast<std::size_t>(selected_)]->spot.call.Str();
    }
    int64_t now = platform::ProgramUtcNanoseconds();
    platform::TextBatch batch;
    Row(1, "  FREQ kHz  CALL         LOC      QRB  AZ  MARK SPOTTER     AGE COMMENT", Heading);
    for (int k = 0; k < Rows; ++k) {
      int at = top_ + k;
      if (at >= count) {
        Row(FirstRow + k, "", New);
        continue;
      }
      uint8_t attr = New;
      std::string line = Line(*order_[static_cast<std::size_t>(at)], now, attr);
      Row(FirstRow + k, line, at == selected_ ? Bar : attr);
    }
    std::string status = LinkText(view.link, view.server, "IN " + view.server + " AS " + view.call);
    status += "  " + std::to_string(count) + " SPOTS";
    Row(22, " " + status, view.link.State() == platform::LinkState::LoggedIn ? Good : Bad);
    Row(23, " Enter: into the log, the rig to it   Up/Down PgUp/PgDn Home/End   Esc", Heading);
    platform::GotoXY(1, FirstRow + selected_ - top_);
  }

  void Take() {
    if (selected_ < 0 || selected_ >= static_cast<int>(order_.size())) return;
    const cluster::Spot& spot = order_[static_cast<std::size_t>(selected_)]->spot;
    std::string loc = LocatorOf(spot);
    picked_ = PickedStation{spot.call.Str(), locator::IsFullLocator(loc) ? loc : std::string(), spot.band, spot.hz};
    open_ = false;
  }

  void Key(uint8_t code) {
    // Reading the scan code lets the events run: the spots are ordered after it.
    uint8_t scanCode = code == 0 ? platform::ReadKey() : 0;
    EnsureOrdered();
    changed_ = true;
    int count = static_cast<int>(order_.size());
    if (code == 0) {
      switch (scanCode) {
        case scan::Up: --selected_; break;
        case scan::Down: ++selected_; break;
        case scan::PgUp: selected_ -= Rows; break;
        case scan::PgDn: selected_ += Rows; break;
        case scan::Home: selected_ = 0; break;
        case scan::End: selected_ = count - 1; break;
        default: break;
      }
      selected_ = std::clamp(selected_, 0, std::max(0, count - 1));
      return;
    }
    if (code == ascii::Esc) open_ = false;
    if (code == ascii::Enter || code == ascii::CtrlEnter) Take();
  }

  WorkedBands worked_;
  std::unordered_map<std::string, std::string> databaseLocators_;  // by call, for the spots without one
  std::vector<const cluster::HeardSpot*> order_;
  uint64_t orderedGeneration_ = ~0ull;
  int selected_ = 0, top_ = 0;
  int selectedBand_ = 0;
  std::string selectedCall_;
  bool open_ = true, changed_ = true;
  std::optional<PickedStation> picked_;
};

}  // namespace

std::string DatabaseLocatorOf(std::string_view call) {
  if (!refdata::DbLoaded || call.empty()) return {};
  std::string padded = refdata::PadCall(call);
  for (uint16_t i = 1; i <= refdata::DbCount; ++i) {
    const refdata::CallLocEntry& entry = refdata::CallLocDatabase[i];
    if (refdata::EntryCall(entry) == padded && locator::IsFullLocator(refdata::EntryLocator(entry))) {
      return std::string(refdata::EntryLocator(entry));
    }
  }
  return {};
}

std::optional<PickedStation> OpenBandMap() { return BandMap().Run(); }

}  // namespace net_windows
