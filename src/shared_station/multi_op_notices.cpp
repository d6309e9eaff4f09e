/*
 * Turns the station's callbacks into notices and waiting news. Connection changes, arrivals and
 * problems are posted at once, while score changes, skeds and database entries are only recorded
 * in the one StationNews object. RefreshStationDisplay and DeliverSkeds use that record up later,
 * so no callback here draws the title or changes the notebook or the database.
 */
#include "shared_station/multi_op_notices.h"

#include <string_view>

#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "platform/notices.h"
#include "screen/text_helpers.h"
#include "shared_station/station_options.h"

namespace core {
namespace {

void Notice(std::string text) { platform::PostNotice(screen::UpperAscii(text)); }

class StationScreen final : public shared_station::StationListener {
 public:
  void StationChanged() override { WaitingStationNews().titleStale = true; }
  void BrokerLost(bool everConnected, bool refused, const std::string& reason) override {
    const shared_station::BrokerSettings& broker = shared_station::ConfiguredStation.broker;
    std::string where = broker.host + ":" + std::to_string(broker.port);
    WaitingStationNews().titleStale = true;
    if (refused) {
      // A refusal comes before the other two cases, whether or not there was a connection earlier;
      // the reason carries the explanation.
      Notice("broker " + where + ": " + reason);
    } else if (!everConnected) {
      Notice("no broker at " + where + " (" + reason + ") - logging alone");
    } else {
      Notice("broker lost - logging goes on, the station gets it later");
    }
  }
  void BrokerBack() override {
    WaitingStationNews().titleStale = true;
    Notice("broker back - station in step");
  }
  // The sked itself is not kept, because DeliverSkeds reads the full list from the station.
  void SkedReceived(const shared_station::StationMessage&) override { WaitingStationNews().skedsPending = true; }
  void DatabaseEntryReceived(const refdata::CallLocEntry& entry) override {
    WaitingStationNews().entries.push_back(entry);
  }
  void PositionMoved(const std::string& position, const shared_station::PositionState& before,
                     const shared_station::PositionState& now) override {
    // True for a position that comes on line on this band or moves to it: from band 2 to band 3
    // counts while band 3 is in use here, a change within band 3 does not.
    bool arrived = now.online && now.band == CurrentBand && (!before.online || before.band != now.band);
    if (arrived) Notice(position + " now on " + BandText(now.band) + " too");
  }
  void StationIncomplete(const std::string& position, int band, int held, int announced) override {
    // With 40 contacts held of 52 announced by B, the notice reads "BROKER SENT 40 OF 52 QSO OF B
    // ON 144 (SEE README)".
    Notice("broker sent " + std::to_string(held) + " of " + std::to_string(announced) + " qso of " + position + " on " +
           BandText(band) + " (see readme)");
  }
  void Problem(const std::string& text) override { Notice(text); }
};

}  // namespace

StationNews& WaitingStationNews() {
  // One object for the whole program, made at first use; the callbacks write it and the display
  // code reads and clears it.
  static StationNews news;
  return news;
}

shared_station::StationListener& StationNotices() {
  // Outlives each call, so the pointer JoinStation gives the station stays valid.
  static StationScreen screen;
  return screen;
}

std::string BandText(int band) {
  std::string_view text = BandTable[band].DisplayText;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // The last band does not use its table text. The view is copied into a string for the caller.
  return band == BandCount ? "10G" : std::string(text);
}

}  // namespace core
