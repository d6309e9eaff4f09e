#pragma once
// One position's part in a station of several positions on a broker.
//
// The position's own files stay its own: it stores every contact in its
// band log first, then tells the station (OwnContactStored). What the other
// positions send is kept apart, in memory and in NAME.STN, and is never
// written into the position's own files.
//
// Threads: the broker link calls back on its network thread, which only
// checks each message and queues it (station_inbox.h); the foreground takes
// the queue at the next key read (an event) and applies it. Everything
// else here belongs to the foreground.
//
// The sync: when the broker has sent everything it holds after a
// (re)connection, the position publishes whatever of its own the broker
// lacks or holds otherwise (a broker that lost data, a contact stored while
// it was away), and checks that it holds as many contacts of each position
// as that position announced. The contacts and the score are the station
// log's (station_log.h).
//
// What a position publishes in one go (its sync, a contact stored) ends
// with its count of contacts, which the broker keeps: whoever finds that
// count among what the broker holds also finds every contact before it.
// Before a sync's contacts the count goes out once more as news only, so
// that the others know at once how many are coming.
//
// Each position writes only its own topics (the broker's access control
// should see to that). What comes back of its own that it did not publish
// (another client changed or deleted its copy at the broker) it publishes
// again, and says so.
//
// In step means the whole station is here: connected, everything the
// broker held has arrived, and of every position that said how many
// contacts it has, that many are held (a position whose contacts arrive
// before its count is not complete yet).
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logbook/qso_record.h"
#include "shared_station/broker_link.h"
#include "shared_station/journal_writer.h"
#include "shared_station/station_log.h"
#include "shared_station/station_merge.h"
#include "shared_station/station_messages.h"

namespace shared_station {

class StationInbox;

// What the station tells the position's screen; all on the foreground.
class StationListener {
 public:
  virtual ~StationListener() = default;
  // Contacts or positions changed (the station score may have).
  virtual void StationChanged() {}
  // Once per loss of the broker (or when the first attempts fail); refused:
  // the broker said no, reason says why.
  virtual void BrokerLost(bool /*everConnected*/, bool /*refused*/, const std::string& /*reason*/) {}
  // The broker is back and the position is in step with the station again.
  virtual void BrokerBack() {}
  virtual void SkedReceived(const StationMessage& /*sked*/) {}
  virtual void DatabaseEntryReceived(const refdata::CallLocEntry& /*entry*/) {}
  // Another position changed band or mode, or came or went.
  virtual void PositionMoved(const std::string& /*position*/, const PositionState& /*before*/,
                             const PositionState& /*now*/) {}
  // After the broker has sent everything, fewer contacts of a position than
  // it announced (a broker that drops messages).
  virtual void StationIncomplete(const std::string& /*position*/, int /*band*/, int /*held*/, int /*announced*/) {}
  // Something to tell the operator (NAME.STN cannot be written, ...).
  virtual void Problem(const std::string& /*text*/) {}
};

class Station {
 public:
  Station(std::string contest, std::string position, std::unique_ptr<BrokerLink> link, StationListener* listener);
  ~Station();
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  // Before Start: what the position received before (NAME.STN), then its
  // own contacts, band and mode, which the broker must hold.
  void LoadJournal();
  void SetOwnContacts(int band, const std::vector<core::QsoRecord>& records);
  // Starts writing NAME.STN and the link.
  void Start(int band, int mode);
  // Publishes that the position goes off line, waits up to grace for the
  // broker to have everything, and stops. Nothing is published afterwards.
  void Close(std::chrono::milliseconds grace);

  // The position's own changes.
  void OwnContactStored(int band, int number, const core::QsoRecord& record);
  void OwnBandAndMode(int band, int mode);
  // The position's notes (number -> note): those that name a band are skeds.
  void OwnSkeds(const std::map<int, refdata::NotebookRecord>& notes);
  void OwnDatabaseEntry(const refdata::CallLocEntry& entry);

  // The other positions' contacts on a band, by position and number.
  const std::vector<const RemoteContact*>& ContactsOnBand(int band);
  // The whole station's log of a band: these own contacts and the others'.
  std::vector<StationContact> StationBand(int band, const std::vector<core::QsoRecord>& own);
  // Every position's points on every band, the station's duplicates at 0.
  int32_t StationScore();
  const std::map<std::string, PositionState>& Positions() const { return positions_; }
  std::vector<refdata::CallLocEntry> DatabaseEntries() const;
  std::vector<StationMessage> Skeds() const;
  const std::string& Position() const { return position_; }

  // Connected, and the whole station is here (see above).
  bool InStep() const { return connected_ && markerBack_ && Complete(); }
  // Connected but not in step yet: how much of the station is here, 0..99.
  std::optional<int> SyncPercent() const;
  // Every contact each position announced is here.
  bool HoldsAllAnnounced() const;
  std::size_t RemoteContactCount() const { return log_.RemoteCount(); }
  std::size_t DroppedMessages() const;

  // Foreground: applies what the network thread queued. The link's
  // callbacks post it as a foreground event.
  void Drain();

 private:
  void Publish(const StationMessage& message, bool retain);
  void Publish(const StationMessage& message) { Publish(message, IsRetained(message.kind)); }
  void SetOwn(const StationMessage& message);
  // True when the contacts, the positions or their counts changed.
  // retained: the broker sent it from what it holds.
  bool ApplyRemote(const StationMessage& message, bool fromJournal, bool retained = false);
  bool Complete() const;
  // What the broker holds of this position (another run of a position of
  // the same name shows as a state of another instance); damaged: not a
  // message of the station. True when another client changed it and it
  // went out again.
  bool NoteOwnOnBroker(const StationMessage& message, bool damaged);
  void Reconcile();
  void ReportExtras();
  void CheckAnnounced();
  StationMessage OwnStateMessage(bool online) const;
  // How many contacts the position has on each band.
  StationMessage OwnManifest() const;

  std::string contest_;
  std::string position_;
  std::unique_ptr<BrokerLink> link_;
  StationListener* listener_;
  std::shared_ptr<StationInbox> inbox_;
  JournalWriter journal_;
  uint64_t instance_ = 0;
  int ownBand_ = 2;
  int ownMode_ = 1;
  bool started_ = false;
  bool closed_ = false;

  std::map<std::string, StationMessage> own_;     // key -> what the broker must hold
  std::map<std::string, std::string> brokerOwn_;  // key -> what the broker sent of ours ("" damaged)
  std::map<std::string, int> unechoed_;           // key -> published on this connection, not back yet
  StationLog log_;
  std::map<std::string, StationMessage> databaseEntries_;
  std::map<std::string, StationMessage> skeds_;
  std::map<std::string, PositionState> positions_;
  // Positions whose contacts came from the broker before their count.
  std::set<std::string> uncounted_;

  uint64_t epoch_ = 0;   // of the connection the foreground knows of
  bool connected_ = false;
  bool everConnected_ = false;
  bool markerBack_ = false;  // the broker has sent everything it held since the connection
  bool lossReported_ = false;
  bool extrasReported_ = false;
  bool twinReported_ = false;
};

}  // namespace shared_station
