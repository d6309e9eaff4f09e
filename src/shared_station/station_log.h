#pragma once
// The station's log as one position holds it: its own contacts and those
// the other positions sent, band by band, and how many each position said
// it has. Scores the whole station with each call once per band. Plain
// data of the foreground: no broker, no files, no threads.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "logbook/qso_record.h"
#include "shared_station/station_merge.h"
#include "shared_station/station_messages.h"

namespace shared_station {

// A contact of another position.
struct RemoteContact {
  std::string position;
  int band = 0;
  int number = 0;
  core::QsoRecord record{};
  std::string callKey;  // the call's compare key
};

// A position announced more contacts of a band than are held.
struct Shortfall {
  std::string position;
  int band = 0;
  int held = 0;
  int announced = 0;
};

// How much of what the positions announced is held: of the contacts each
// position announced on each band, those held (never more than announced).
struct Holding {
  int64_t held = 0;
  int64_t announced = 0;
};

class StationLog {
 public:
  // The position's own contacts of a band, numbers 1..n.
  void SetOwnBand(int band, std::vector<core::QsoRecord> records);
  // Contact number (1..) of the band stored or replaced; true when the
  // band has more contacts than before. Bands outside 1..8 and numbers
  // below 1 are ignored.
  bool StoreOwn(int band, int number, const core::QsoRecord& record);
  // How many own contacts each band has.
  BandCounts OwnCounts() const;

  // Another position's contact, new or edited; false when it was held as it is.
  bool StoreRemote(const std::string& position, int band, int number, const core::QsoRecord& record);
  // The other positions' contacts on a band, by position and number. Valid
  // until the next store.
  const std::vector<const RemoteContact*>& RemoteOnBand(int band);
  std::size_t RemoteCount() const { return remote_.size(); }

  // The whole station's log of a band: these own contacts and the others'.
  std::vector<StationContact> StationBand(const std::string& ownPosition, int band,
                                          const std::vector<core::QsoRecord>& own);
  // Every position's points on every band, the station's duplicates at 0.
  int32_t Score(const std::string& ownPosition);

  // What a position says it holds; the latest word counts. stored: the
  // word came from what the broker holds (every contact the position
  // published before it is held there too); false when it came as news.
  // True when the counts differ from the word before.
  bool Announce(const std::string& position, const BandCounts& counts, bool stored = true);
  bool Announced(const std::string& position) const { return announced_.contains(position); }
  // The first position and band (in order) with fewer contacts held than
  // announced; storedOnly: of the positions whose word the broker held.
  std::optional<Shortfall> FirstShortfall(bool storedOnly = false) const;
  Holding Held() const;

 private:
  using ContactKey = std::tuple<int, std::string, int>;  // band, position, number
  struct Announcement {
    BandCounts counts{};
    bool stored = true;
  };

  int HeldCount(const std::string& position, int band) const;

  std::map<int, std::vector<core::QsoRecord>> own_;  // band -> contacts 1..n
  std::map<ContactKey, RemoteContact> remote_;
  std::map<std::string, std::array<int, 9>> heldCounts_;  // position -> contacts held on each band 1..8
  std::map<std::string, Announcement> announced_;
  std::map<int, std::vector<const RemoteContact*>> bandLists_;
  std::map<int, bool> bandListFresh_;
  std::map<int, int32_t> bandPoints_;  // cache; a band missing is to be summed again
};

}  // namespace shared_station
