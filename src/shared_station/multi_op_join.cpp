// The position joins the station once the contest is loaded and leaves it
// at the end; meanwhile the log's hooks pass on what it stores, learns and
// notes, and a band switch tells the station where the position is.
#include <memory>
#include <string>

#include "logbook/band_log.h"
#include "logbook/band_records.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "main_screen/main_screen.h"
#include "platform/halt.h"
#include "platform/notices.h"
#include "refdata/call_loc_database.h"
#include "refdata/notebook.h"
#include "screen/text_helpers.h"
#include "shared_station/broker_link.h"
#include "shared_station/multi_op.h"
#include "shared_station/multi_op_notices.h"
#include "shared_station/multi_op_skeds.h"
#include "shared_station/station_options.h"

namespace core {
namespace {

// Passed to Close in LeaveStation, while the exit procedure passes zero.
constexpr std::chrono::milliseconds GoodbyeGrace{1000};

// Owned here alone; other code borrows it through CurrentStation and must not keep the pointer
// past LeaveStation.
std::unique_ptr<shared_station::Station> station;

void OnContactStored(int band, int index) {
  if (station) station->OwnContactStored(band, index, Record(index));
}

void OnDatabaseEntryLearned(const refdata::CallLocEntry& entry) {
  if (station) station->OwnDatabaseEntry(entry);
}

void OnNotebookSaved() {
  // The whole set of own notes is handed over at every save, not just the one that changed.
  if (station) station->OwnSkeds(OwnNotes(*station));
}

BandContacts StationBandContacts(int band) {
  BandContacts contacts;
  // No null test: this hook is set only after the station is made and removed before it is
  // destroyed.
  std::vector<shared_station::StationContact> merged = station->StationBand(band, ReadBandLogFile(band));
  contacts.records.reserve(merged.size());
  contacts.ownNumbers.reserve(merged.size());
  for (shared_station::StationContact& contact : merged) {
    contacts.records.push_back(contact.record);
    // Numbers match the records by place in the list; 0 marks a contact made at another position.
    contacts.ownNumbers.push_back(contact.position == station->Position() ? contact.number : 0);
  }
  return contacts;
}

// Clears the five hooks JoinStation sets; a hook added there has to be cleared here too.
void Unhook() {
  ContactStored = nullptr;
  StationBandSource = nullptr;
  StationTitle = nullptr;
  refdata::DatabaseEntryLearned = nullptr;
  refdata::NotebookSaved = nullptr;
}

// The positions on line on this band, other than this one.
std::string OthersOnBand(int band) {
  std::string names;
  for (const auto& [name, state] : station->Positions()) {
    // Position names are joined by single blanks, and an empty result means this position has the
    // band to itself.
    if (state.online && state.band == band && name != station->Position()) names += (names.empty() ? "" : " ") + name;
  }
  return names;
}

}  // namespace

void JoinStation() {
  const shared_station::StationOptions& options = shared_station::ConfiguredStation;
  // Without the option, or when already joined, nothing is touched.
  if (!options.enabled || station) return;
  std::string contest = ContestName.Str();
  // Tested before anything is built, so a name that fails leaves the logger working alone with no
  // hook set.
  if (!shared_station::ValidSharedContestName(contest)) {
    platform::PostNotice("CONTEST NAME " + contest + " CANNOT BE SHARED: USE A-Z 0-9 - _");
    return;
  }
  // With the station's broker configuration each position's user is the
  // position's name, and the broker takes nothing of a position from
  // another user.
  const std::string& user = options.broker.user;
  // This only warns; joining goes on, as a broker without such rules may accept the user. The
  // comparison is exact, so "a" and "A" differ, and an empty user gives no warning.
  if (!user.empty() && user != options.position) {
    std::string shown;
    // At most 16 characters are shown, and blanks, control characters and anything beyond ASCII
    // become question marks: "op 1" is shown as "OP?1".
    for (char c : user.substr(0, 16)) shown += c > ' ' && c < 127 ? c : '?';
    platform::PostNotice("BROKER USER " + screen::UpperAscii(shown) + " IS NOT " + options.position +
                         ": AN ACL WOULD REFUSE IT");
  }
  // The position's name keeps the ids apart within a contest: A and B in TEST get "zc-TEST-A" and
  // "zc-TEST-B". MQTT allows one connection per id.
  std::string clientId = "zc-" + contest + "-" + options.position;
  auto link = shared_station::MakeLink ? shared_station::MakeLink(options.broker, clientId)
                                       : shared_station::MakeMosquittoLink(options.broker, clientId);
  station = std::make_unique<shared_station::Station>(contest, options.position, std::move(link), &StationNotices());
  // Emptied before the journal is loaded, so no news of an earlier station reaches the screen and
  // none of the new one is wiped.
  WaitingStationNews() = {};

  station->LoadJournal();
  // Every band is read, not just the current one, because the station covers them all. Bands count
  // from 1.
  for (int band = 1; band <= BandCount; ++band) station->SetOwnContacts(band, ReadBandLogFile(band));
  // From here on stored contacts, learned entries and saved notes reach the station, which by now
  // holds the contacts already logged.
  ContactStored = OnContactStored;
  StationBandSource = StationBandContacts;
  StationTitle = DrawStationTitle;
  refdata::DatabaseEntryLearned = OnDatabaseEntryLearned;
  refdata::NotebookSaved = OnNotebookSaved;
  for (const refdata::CallLocEntry& entry : station->DatabaseEntries()) refdata::MergeDatabaseEntry(entry);
  // Own notes are handed over before the station's skeds are added to the notebook.
  station->OwnSkeds(OwnNotes(*station));
  DeliverSkeds(*station, CurrentBand);
  // Comes last, so that the station starts with its contacts, notes and hooks in place.
  station->Start(CurrentBand, OperatingMode);
  // However the program ends, the broker hears goodbye.
  platform::AddExitProc([] {
    // LeaveStation may have run already; then the station is gone and there is nothing to close.
    if (!station) return;
    station->Close(std::chrono::milliseconds(0));
    Unhook();
    station.reset();
  });
}

void StationBandLogSaved() {
  if (!station) return;
  // Such as a contact marked invalid and not completed again.
  for (int i = 1; i < NextIndex; ++i) station->OwnContactStored(CurrentBand, i, Record(i));
}

void LeaveStation() {
  if (!station) return;
  // Close comes first, while the station and its hooks still exist; the pointer is reset last.
  station->Close(GoodbyeGrace);
  Unhook();
  station.reset();
}

shared_station::Station* CurrentStation() { return station.get(); }

const std::vector<const shared_station::RemoteContact*>& OtherPositionsContacts(int band) {
  // Static because callers get a reference, which must stay valid after the return.
  static const std::vector<const shared_station::RemoteContact*> none;
  return station ? station->ContactsOnBand(band) : none;
}

void StationBandChanged() {
  if (!station) return;
  station->OwnBandAndMode(CurrentBand, OperatingMode);
  std::string others = OthersOnBand(CurrentBand);
  if (!others.empty()) platform::PostNotice("ALSO ON " + BandText(CurrentBand) + ": " + others);
  // Skeds for this band that arrived while another was in use are added now.
  DeliverSkeds(*station, CurrentBand);
  // The title is only marked here; RefreshStationDisplay draws it.
  WaitingStationNews().titleStale = true;
}

void StationModeChanged() {
  if (station) station->OwnBandAndMode(CurrentBand, OperatingMode);
}

}  // namespace core
