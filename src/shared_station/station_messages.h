#pragma once
// What the positions of a station tell each other through the broker: one
// retained message per topic, so that the broker always holds the whole
// station and an edit replaces what it edits. Under zentclog/CONTEST/:
//
//   rec/BAND/POS/NR     a contact: its 58-byte record as the band log holds it
//                       (BAND the band log extension, 144 or 1G2; NR 1..9999)
//   db/POS/HEX          a database entry learned in mode AU: its 15 bytes
//                       (HEX: the call and locator part, 28 hex digits)
//   sked/POS/NR         a note of the notebook, its 44-byte record (NR 1..999)
//   pos/POS             the position's band, mode and whether it is on line
//   count/POS           how many contacts the position has on each band
//   sync/POS            (not retained) a position's marker behind its subscription
//
// Whatever arrives is read by ReadStationMessage before anything uses it: a
// topic of another shape, a name that is not a position name, a number out
// of range or a payload of the wrong size or content is dropped.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logbook/qso_record.h"
#include "refdata/call_loc_database.h"
#include "refdata/notebook.h"

namespace shared_station {

enum class MessageKind { Record, DatabaseEntry, Sked, PositionState, Manifest, Sync };

inline constexpr std::size_t MaxTopicLength = 96;
inline constexpr std::size_t MaxPayloadLength = 64;
inline constexpr int MaxContactNumber = 9999;
inline constexpr int MaxSkedNumber = 999;

struct StationMessage {
  MessageKind kind = MessageKind::Record;
  std::string position;
  int band = 0;       // Record
  int number = 0;     // Record: contact number; Sked: note number
  std::string payload;

  // The message's place: a newer message with the same key replaces it.
  std::string Key() const;
  bool operator==(const StationMessage&) const = default;
};

struct PositionState {
  int band = 0;  // 1..8
  int mode = 0;  // 1 SSB, 2 CW
  bool online = false;
  uint64_t instance = 0;  // chosen at random by each run of a position
  bool operator==(const PositionState&) const = default;
};

using BandCounts = std::array<uint16_t, 9>;  // 1..8

// Builders (the position's own messages).
StationMessage RecordMessage(std::string_view position, int band, int number, const core::QsoRecord& record);
StationMessage DatabaseMessage(std::string_view position, const refdata::CallLocEntry& entry);
StationMessage SkedMessage(std::string_view position, int number, const refdata::NotebookRecord& note);
StationMessage PositionStateMessage(std::string_view position, const PositionState& state);
StationMessage ManifestMessage(std::string_view position, const BandCounts& counts);
StationMessage SyncMessage(std::string_view position, uint64_t marker);

std::string TopicOf(std::string_view contest, const StationMessage& message);
// The subscription that receives the whole station.
std::string StationFilter(std::string_view contest);
bool IsRetained(MessageKind kind);

// A received topic and payload, checked; nothing when malformed.
std::optional<StationMessage> ReadStationMessage(std::string_view contest, std::string_view topic,
                                                 std::string_view payload);
// The place a topic names (kind, position, band, number; of a database
// entry the key as its payload), whatever came with it; nothing when the
// topic is not one of the station's.
std::optional<StationMessage> ReadStationTopic(std::string_view contest, std::string_view topic);

// The contents of checked messages.
core::QsoRecord RecordOf(const StationMessage& message);
refdata::NotebookRecord SkedOf(const StationMessage& message);
PositionState PositionStateOf(const StationMessage& message);
BandCounts BandCountsOf(const StationMessage& message);
uint64_t SyncMarkerOf(const StationMessage& message);

// The band 1..8 a note's remarks name (its first word that is a band: 50,
// 144, 432, 1296, 2320, 3400, 5668, 10368, or a band log extension such as
// 1G2 or 10G, optionally followed by MHZ); 0 when none.
int SkedBand(const refdata::NotebookRecord& note);

}  // namespace shared_station
