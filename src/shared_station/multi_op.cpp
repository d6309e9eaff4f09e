/*
 * Ties the logger to one Station object that lives from JoinStation until LeaveStation or the exit
 * procedure. JoinStation builds it, fills it from the journal and the band logs, sets the hooks
 * through which the log, the database and the notebook report to it, and starts it last. In the
 * other direction the station calls the listener, which posts notices at once but only marks the
 * title, the skeds and the database entries as waiting. RefreshStationDisplay applies those later.
 * Without a station the entry points return at once or give an empty result.
 */
#include "shared_station/multi_op.h"

#include <map>
#include <memory>
#include <string>

#include "logbook/band_log.h"
#include "logbook/band_records.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "main_screen/main_screen.h"
#include "platform/format.h"
#include "platform/halt.h"
#include "platform/notices.h"
#include "platform/video_memory.h"
#include "refdata/call_loc_database.h"
#include "refdata/notebook.h"
#include "screen/text_helpers.h"
#include "shared_station/broker_link.h"
#include "shared_station/station_options.h"

namespace core {
namespace {

// How long Close may take in LeaveStation; the exit procedure in JoinStation passes zero instead.
constexpr std::chrono::milliseconds GoodbyeGrace{1000};
// The title box of the status panel (screen columns from 1, row 2): the
// position's name left of the program's title, the station's score right.
constexpr int NameColumn = 4, ScoreColumn = 49, TitleRow = 2;
constexpr uint8_t NameInStep = 0x4E, NameAlone = 0x47, ScoreColour = 0x4F;

// Null before a successful JoinStation and again after leaving; the entry points test it to do
// nothing without a station.
std::unique_ptr<shared_station::Station> station;
// This flag, the next one and the list hold what waits for RefreshStationDisplay. Each is reset
// where its work is done: DrawStationTitle clears this one, DeliverSkeds clears skedsPending, and
// RefreshStationDisplay empties the entries.
bool titleStale = false;
bool skedsPending = false;
std::vector<refdata::CallLocEntry> pendingEntries;

// The band as the operator names it: 144, 1296, 10G.
std::string BandText(int band) {
  std::string_view text = BandTable[band].DisplayText;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // The last band is always named 10G, whatever its display text; the others lose only their
  // leading blanks, so " 144" gives "144".
  return band == BandCount ? "10G" : std::string(text);
}

void Notice(std::string text) { platform::PostNotice(screen::UpperAscii(text)); }

// Two notes are the same when call, locator and remarks all match exactly; nothing else is
// compared. Both the search for duplicates and the split into own and received notes rest on this.
bool SameNote(const refdata::NotebookRecord& a, const refdata::NotebookRecord& b) {
  return a.NbCall.View() == b.NbCall.View() && a.NbLoc.View() == b.NbLoc.View() &&
         a.NbRemarks.View() == b.NbRemarks.View();
}

bool InNotebook(const refdata::NotebookRecord& note) {
  // Notes fill the slots from 1 up to NotebookNext - 1; NotebookNext is the next free slot.
  for (int i = 1; i < refdata::NotebookNext; ++i) {
    if (SameNote(refdata::Notebook[static_cast<std::size_t>(i)], note)) return true;
  }
  return false;
}

// The position's own notes: every note but those the station brought.
std::map<int, refdata::NotebookRecord> OwnNotes() {
  std::vector<shared_station::StationMessage> received = station->Skeds();
  std::map<int, refdata::NotebookRecord> notes;
  for (int i = 1; i < refdata::NotebookNext; ++i) {
    const refdata::NotebookRecord& note = refdata::Notebook[static_cast<std::size_t>(i)];
    bool fromStation = false;
    // A note entered here with the same three texts as a received sked also counts as the
    // station's.
    for (const shared_station::StationMessage& sked : received) fromStation = fromStation || SameNote(shared_station::SkedOf(sked), note);
    // The key is the note's slot, so keys can have gaps: with three notes of which the second came
    // from the station, the map holds 1 and 3.
    if (!fromStation) notes.emplace(i, note);
  }
  return notes;
}

// The skeds of the station meant for this band go into the notebook, each
// once; a note like it already there is not added again.
void DeliverSkeds(int band) {
  // Cleared even when no sked fits this band. Those for other bands are not lost, since the whole
  // list is read again at each delivery, also after a band switch.
  skedsPending = false;
  std::vector<std::string> delivered;
  for (const shared_station::StationMessage& sked : station->Skeds()) {
    refdata::NotebookRecord note = shared_station::SkedOf(sked);
    // InNotebook also sees notes added earlier in this loop, so two positions sending the same
    // sked give one note.
    if (shared_station::SkedBand(note) != band || InNotebook(note)) continue;
    // NotebookNoteLimit is itself still a usable slot; only a next slot beyond it means full. The
    // loop goes on, so that each sked left out gets its own notice.
    if (refdata::NotebookNext > refdata::NotebookNoteLimit) {
      delivered.push_back("NOTEBOOK FULL: SKED " + note.NbCall.Str() + " FROM " + sked.position + " NOT ADDED");
      continue;
    }
    refdata::Notebook[refdata::NotebookNext++] = note;
    delivered.push_back("SKED FROM " + sked.position + ": " + note.NbCall.Str() + " " + note.NbLoc.Str() + " " +
                        note.NbRemarks.Str());
  }
  // Without a change there is neither a save nor a notice.
  if (delivered.empty()) return;
  refdata::SaveNotebook();
  for (std::string& text : delivered) platform::PostNotice(std::move(text));
}

// The positions on line on this band, other than this one.
std::string OthersOnBand(int band) {
  std::string names;
  for (const auto& [name, state] : station->Positions()) {
    // The blank goes only between names: B and C on the band give "B C", and B alone gives "B".
    if (state.online && state.band == band && name != station->Position()) names += (names.empty() ? "" : " ") + name;
  }
  return names;
}

class StationScreen final : public shared_station::StationListener {
 public:
  void StationChanged() override { titleStale = true; }
  void BrokerLost(bool everConnected, bool refused, const std::string& reason) override {
    const shared_station::BrokerSettings& broker = shared_station::ConfiguredStation.broker;
    std::string where = broker.host + ":" + std::to_string(broker.port);
    titleStale = true;
    // A refusal is tested first, so the broker's reason is shown whether or not there was a
    // connection before.
    if (refused) {
      Notice("broker " + where + " refused: " + reason);
    } else if (!everConnected) {
      Notice("no broker at " + where + " (" + reason + ") - logging alone");
    } else {
      Notice("broker lost - logging goes on, the station gets it later");
    }
  }
  void BrokerBack() override {
    titleStale = true;
    Notice("broker back - station in step");
  }
  void SkedReceived(const shared_station::StationMessage&) override { skedsPending = true; }
  void DatabaseEntryReceived(const refdata::CallLocEntry& entry) override { pendingEntries.push_back(entry); }
  void PositionMoved(const std::string& position, const shared_station::PositionState& before,
                     const shared_station::PositionState& now) override {
    // Only an arrival on the band in use here counts: coming on line on it, or changing to it from
    // another band. A position that was already on line on this band gives no notice when
    // something else about it changes.
    bool arrived = now.online && now.band == CurrentBand && (!before.online || before.band != now.band);
    if (arrived) Notice(position + " now on " + BandText(now.band) + " too");
  }
  void StationIncomplete(const std::string& position, int band, int held, int announced) override {
    Notice("broker sent " + std::to_string(held) + " of " + std::to_string(announced) + " qso of " + position + " on " +
           BandText(band) + " (see readme)");
  }
  void Problem(const std::string& text) override { Notice(text); }
};

StationScreen stationScreen;

void OnContactStored(int band, int index) {
  if (station) station->OwnContactStored(band, index, Record(index));
}

void OnDatabaseEntryLearned(const refdata::CallLocEntry& entry) {
  if (station) station->OwnDatabaseEntry(entry);
}

void OnNotebookSaved() {
  if (station) station->OwnSkeds(OwnNotes());
}

// Gives the log the contacts of the whole station on a band, merged from the band's log file and
// what the station holds. It uses the station untested, so the hook may be set only while a
// station exists.
BandContacts StationBandContacts(int band) {
  BandContacts contacts;
  std::vector<shared_station::StationContact> merged = station->StationBand(band, ReadBandLogFile(band));
  contacts.records.reserve(merged.size());
  contacts.ownNumbers.reserve(merged.size());
  for (shared_station::StationContact& contact : merged) {
    contacts.records.push_back(contact.record);
    // The two lists run in parallel. A contact of this position keeps its own number, one of
    // another position gets 0: own contact 7 followed by a contact from B gives 7, 0.
    contacts.ownNumbers.push_back(contact.position == station->Position() ? contact.number : 0);
  }
  return contacts;
}

// Must run before the station is destroyed, or the band source would reach a null station.
void Unhook() {
  ContactStored = nullptr;
  StationBandSource = nullptr;
  StationTitle = nullptr;
  refdata::DatabaseEntryLearned = nullptr;
  refdata::NotebookSaved = nullptr;
}

}  // namespace

void JoinStation() {
  const shared_station::StationOptions& options = shared_station::ConfiguredStation;
  // A second call while joined changes nothing.
  if (!options.enabled || station) return;
  std::string contest = ContestName.Str();
  if (!shared_station::ValidSharedContestName(contest)) {
    platform::PostNotice("CONTEST NAME " + contest + " CANNOT BE SHARED: USE A-Z 0-9 - _");
    return;
  }
  // Contest TEST and position A give "zc-TEST-A". An MQTT broker drops an older connection when a
  // client with the same id connects, so positions in one contest need different names.
  std::string clientId = "zc-" + contest + "-" + options.position;
  // MakeLink, when set, replaces the Mosquitto link.
  auto link = shared_station::MakeLink ? shared_station::MakeLink(options.broker, clientId) : shared_station::MakeMosquittoLink(options.broker, clientId);
  station = std::make_unique<shared_station::Station>(contest, options.position, std::move(link), &stationScreen);
  // News left from an earlier station is dropped before the new one can report any.
  titleStale = false;
  skedsPending = false;
  pendingEntries.clear();

  // The order matters: the journal and the logs of all bands are in the station before the hooks
  // are set, and Start comes last, when the station already knows this position's contacts and
  // notes.
  station->LoadJournal();
  for (int band = 1; band <= BandCount; ++band) station->SetOwnContacts(band, ReadBandLogFile(band));
  ContactStored = OnContactStored;
  StationBandSource = StationBandContacts;
  StationTitle = DrawStationTitle;
  refdata::DatabaseEntryLearned = OnDatabaseEntryLearned;
  refdata::NotebookSaved = OnNotebookSaved;
  for (const refdata::CallLocEntry& entry : station->DatabaseEntries()) refdata::MergeDatabaseEntry(entry);
  // Runs before the delivery below; OwnNotes leaves out notes that match the station's skeds, so
  // these are not passed on as this position's own.
  station->OwnSkeds(OwnNotes());
  DeliverSkeds(CurrentBand);
  station->Start(CurrentBand, OperatingMode);
  // However the program ends, the broker hears goodbye.
  platform::AddExitProc([] {
    // After a normal LeaveStation the pointer is null and nothing is left to do. Otherwise the
    // station is closed here without a grace period.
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
  // Close needs the live station, and the hooks must be gone before it is destroyed, so these
  // three steps keep their order.
  station->Close(GoodbyeGrace);
  Unhook();
  station.reset();
}

shared_station::Station* CurrentStation() { return station.get(); }

const std::vector<const shared_station::RemoteContact*>& OtherPositionsContacts(int band) {
  // The result is a reference, so the empty list must outlive the call.
  static const std::vector<const shared_station::RemoteContact*> none;
  return station ? station->ContactsOnBand(band) : none;
}

void StationBandChanged() {
  if (!station) return;
  // The station hears of the new band first; then the operator sees who else is there and gets the
  // skeds noted for it.
  station->OwnBandAndMode(CurrentBand, OperatingMode);
  std::string others = OthersOnBand(CurrentBand);
  if (!others.empty()) platform::PostNotice("ALSO ON " + BandText(CurrentBand) + ": " + others);
  DeliverSkeds(CurrentBand);
  titleStale = true;
}

void StationModeChanged() {
  if (station) station->OwnBandAndMode(CurrentBand, OperatingMode);
}

void DrawStationTitle() {
  if (!station) return;
  titleStale = false;
  platform::VideoMemory& video = platform::Video();
  auto put = [&](int column, std::string_view text, uint8_t attribute) {
    // Screen positions here count from 1 and the video memory from 0: column 4 in row 2 is written
    // to cell 3 of row 1.
    for (std::size_t i = 0; i < text.size(); ++i) {
      video.Write(column - 1 + static_cast<int>(i), TitleRow - 1,
                  platform::MakeCell(static_cast<uint8_t>(text[i]), attribute));
    }
  };
  // Padding to the longest name allowed overwrites the whole name field, and the colour alone
  // shows whether the station is in step.
  put(NameColumn, screen::Padded(station->Position(), shared_station::PositionNameLimit),
      station->InStep() ? NameInStep : NameAlone);
  put(ScoreColumn, "STN" + platform::FormatInt(station->StationScore(), 7), ScoreColour);
}

bool StationNewsWaiting() { return station && (titleStale || skedsPending || !pendingEntries.empty()); }

void RefreshStationDisplay() {
  if (!station) return;
  // The entries are taken out before merging, so one that arrives during the merge waits in the
  // emptied list and does not disturb the loop.
  std::vector<refdata::CallLocEntry> entries = std::move(pendingEntries);
  pendingEntries.clear();
  for (const refdata::CallLocEntry& entry : entries) refdata::MergeDatabaseEntry(entry);
  if (skedsPending) DeliverSkeds(CurrentBand);
  if (titleStale) DrawStationTitle();
}

}  // namespace core
