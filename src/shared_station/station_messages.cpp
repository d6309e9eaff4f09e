/*
 * Turns station data into topics and payloads and back. The builders fill a StationMessage and
 * TopicOf names its place; on the way in, ReadStationMessage takes the place from the topic, then
 * checks the payload against it. The functions that unpack a payload rely on those checks for its
 * content. Multi-byte numbers of the position state and the counts are packed byte by byte, low
 * byte first, while contacts and notes travel as the bytes of their structs.
 */
#include "shared_station/station_messages.h"

#include <cstring>
#include <vector>

#include "locator/geometry.h"
#include "logbook/band_table.h"
#include "platform/format.h"
#include "screen/text_helpers.h"
#include "shared_station/station_options.h"

namespace shared_station {
namespace {

constexpr std::string_view Root = "zentclog";
constexpr std::size_t DatabaseKeyLength = 14;  // call (8) and locator (6)
constexpr std::size_t PositionStateSize = 12;
// Goes into the first byte of a position state; Checked drops a state that carries another value
// there.
constexpr uint8_t PositionStateFormat = 1;

// ReadStationTopic compares against the same words, so a change here has to be made there too.
std::string_view KindWord(MessageKind kind) {
  switch (kind) {
    case MessageKind::Record: return "rec";
    case MessageKind::DatabaseEntry: return "db";
    case MessageKind::Sked: return "sked";
    case MessageKind::PositionState: return "pos";
    case MessageKind::Manifest: return "count";
    case MessageKind::Sync: return "sync";
  }
  return "";
}

// Empty levels are kept: a//b gives three, the middle one empty, so a doubled slash changes the
// level count or leaves an empty name. The views point into the topic and must not outlive it.
std::vector<std::string_view> Levels(std::string_view topic) {
  std::vector<std::string_view> levels;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = topic.find('/', start);
    levels.push_back(topic.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return levels;
    start = slash + 1;
  }
}

// A decimal 1..limit without leading zeros or signs.
std::optional<int> Number(std::string_view text, int limit) {
  // Four characters at most keep the sum below from overflowing. Refusing a leading zero leaves
  // each number one spelling, so 7 and 007 cannot be two topics for one contact.
  if (text.empty() || text.size() > 4 || text.front() == '0') return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > limit) return std::nullopt;
  return value;
}

int BandOfLabel(std::string_view label) {
  for (int band = 1; band <= core::BandCount; ++band) {
    if (core::BandTable[band].Label == label) return band;
  }
  return 0;
}

std::string Hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  for (char c : bytes) {
    // Made unsigned before the shift, since a negative char would give an index outside the
    // digits.
    auto byte = static_cast<uint8_t>(c);
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

// Two upper-case hex digits a byte; nothing for anything else.
std::optional<std::string> Unhex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  // Lower-case digits give -1, so a key has just the one spelling that Hex writes.
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high << 4 | low);
  }
  return bytes;
}

// The length of a field copied from a payload can be any value, so it is compared with the
// capacity before the text is used.
template <typename Field>
bool LengthFits(const Field& field) {
  return field.length <= Field::Capacity();
}

bool RecordFits(const core::QsoRecord& r) {
  return LengthFits(r.Nr) && LengthFits(r.Date) && LengthFits(r.Utc) && LengthFits(r.Call) && LengthFits(r.Rs) &&
         LengthFits(r.Rr) && LengthFits(r.Nrr) && LengthFits(r.Mode) && LengthFits(r.Loc);
}

// Typed note text: blanks and printable characters only.
template <typename Field>
bool NoteTextFits(const Field& field) {
  if (!LengthFits(field)) return false;
  for (char c : field.View()) {
    auto byte = static_cast<uint8_t>(c);
    if (byte < 32 || byte == 127) return false;
  }
  return true;
}

// The first 14 characters must be printable without lower-case letters, start with something other
// than a blank and hold a well-formed locator from the ninth on. They must also equal the key in
// the topic, passed as hex, so that an entry cannot stand under another entry's place.
bool ValidDatabasePayload(std::string_view payload, std::string_view hex) {
  if (payload.size() != refdata::CallLocEntry::Capacity()) return false;
  for (std::size_t i = 0; i < DatabaseKeyLength; ++i) {
    char c = payload[i];
    if (c < 32 || c > 126 || (c >= 'a' && c <= 'z')) return false;
  }
  if (payload.front() == ' ' || !locator::LocatorIsWellFormed(payload.substr(8, 6))) return false;
  return Hex(payload.substr(0, DatabaseKeyLength)) == hex;
}

// Low byte first: the bytes 10 and 27 hex give 10000. The caller makes sure that two bytes are
// there.
uint16_t Le16(std::string_view bytes, std::size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// Each case tests the size first, because the unpacking functions return an empty value for a
// wrong size instead of failing.
std::optional<StationMessage> Checked(StationMessage message) {
  const std::string& p = message.payload;
  switch (message.kind) {
    case MessageKind::Record: {
      if (p.size() != sizeof(core::QsoRecord)) return std::nullopt;
      core::QsoRecord record = RecordOf(message);
      // The number inside the record must agree with the one in the topic, or the contact would be
      // stored under a number it does not carry.
      if (!RecordFits(record) || record.Nr.View() != platform::FormatInt(message.number, 4)) return std::nullopt;
      return message;
    }
    case MessageKind::Sked: {
      if (p.size() != sizeof(refdata::NotebookRecord)) return std::nullopt;
      refdata::NotebookRecord note = SkedOf(message);
      if (!NoteTextFits(note.NbCall) || !NoteTextFits(note.NbLoc) || !NoteTextFits(note.NbRemarks)) return std::nullopt;
      return message;
    }
    case MessageKind::PositionState: {
      if (p.size() != PositionStateSize || static_cast<uint8_t>(p[0]) != PositionStateFormat) return std::nullopt;
      PositionState state = PositionStateOf(message);
      if (state.band < 1 || state.band > core::BandCount || state.mode < 1 || state.mode > 2) return std::nullopt;
      // The flag has to be exactly 0 or 1; PositionStateOf would read any other value as off line.
      if (static_cast<uint8_t>(p[3]) > 1) return std::nullopt;
      return message;
    }
    case MessageKind::Manifest: {
      if (p.size() != 2 * core::BandCount) return std::nullopt;
      for (int band = 1; band <= core::BandCount; ++band) {
        // Two bytes can hold up to 65535, but contact numbers end at 9999, so a count of 10000
        // drops the whole message.
        if (Le16(p, 2 * (band - 1)) > MaxContactNumber) return std::nullopt;
      }
      return message;
    }
    case MessageKind::Sync: {
      // Nineteen digits fit into 64 bits, while twenty may not. SyncMarkerOf adds up the digits
      // without a check of its own, and a marker has to stay below 10 to the 19th to be read back.
      if (p.empty() || p.size() > 19) return std::nullopt;
      for (char c : p) {
        if (c < '0' || c > '9') return std::nullopt;
      }
      return message;
    }
    case MessageKind::DatabaseEntry: return message;  // checked with its topic
  }
  return std::nullopt;
}

}  // namespace

// The leading letter keeps the kinds apart, so contact 5 and note 5 of one position do not
// collide. A database entry has no number and is known by its call and locator; a message from
// ReadStationTopic, which holds just those 14 bytes, therefore gives the same key as the full
// entry.
std::string StationMessage::Key() const {
  switch (kind) {
    case MessageKind::Record: return "R/" + std::to_string(band) + "/" + position + "/" + std::to_string(number);
    case MessageKind::DatabaseEntry: return "D/" + position + "/" + payload.substr(0, DatabaseKeyLength);
    case MessageKind::Sked: return "S/" + position + "/" + std::to_string(number);
    case MessageKind::PositionState: return "P/" + position;
    case MessageKind::Manifest: return "C/" + position;
    case MessageKind::Sync: return "Y/" + position;
  }
  return {};
}

StationMessage RecordMessage(std::string_view position, int band, int number, const core::QsoRecord& record) {
  StationMessage message{MessageKind::Record, std::string(position), band, number, {}};
  // The bytes go out as they lie in memory, so the layout of the struct is the format of the
  // message, and every position must have the same one.
  message.payload.assign(reinterpret_cast<const char*>(&record), sizeof record);
  return message;
}

StationMessage DatabaseMessage(std::string_view position, const refdata::CallLocEntry& entry) {
  StationMessage message{MessageKind::DatabaseEntry, std::string(position), 0, 0, entry.Str()};
  return message;
}

StationMessage SkedMessage(std::string_view position, int number, const refdata::NotebookRecord& note) {
  StationMessage message{MessageKind::Sked, std::string(position), 0, number, {}};
  message.payload.assign(reinterpret_cast<const char*>(&note), sizeof note);
  return message;
}

// Byte 0 is the format, 1 the band, 2 the mode, 3 the on-line flag, and 4 to 11 the instance, low
// byte first. PositionStateOf reads the same places.
StationMessage PositionStateMessage(std::string_view position, const PositionState& state) {
  StationMessage message{MessageKind::PositionState, std::string(position), 0, 0, std::string(PositionStateSize, '\0')};
  std::string& p = message.payload;
  p[0] = static_cast<char>(PositionStateFormat);
  p[1] = static_cast<char>(state.band);
  p[2] = static_cast<char>(state.mode);
  p[3] = static_cast<char>(state.online ? 1 : 0);
  for (int i = 0; i < 8; ++i) p[4 + i] = static_cast<char>(state.instance >> (8 * i) & 0xFF);
  return message;
}

// Element 0 of the counts is not sent, so band 1 starts at byte 0 and band 8 at byte 14. A count
// of 300 is sent as 2C 01 hex.
StationMessage ManifestMessage(std::string_view position, const BandCounts& counts) {
  StationMessage message{MessageKind::Manifest, std::string(position), 0, 0, {}};
  for (int band = 1; band <= core::BandCount; ++band) {
    message.payload += static_cast<char>(counts[band] & 0xFF);
    message.payload += static_cast<char>(counts[band] >> 8);
  }
  return message;
}

StationMessage SyncMessage(std::string_view position, uint64_t marker) {
  return {MessageKind::Sync, std::string(position), 0, 0, std::to_string(marker)};
}

std::string StationFilter(std::string_view contest) { return std::string(Root) + "/" + std::string(contest) + "/#"; }

bool IsRetained(MessageKind kind) { return kind != MessageKind::Sync; }

// The band of a contact indexes the band table unchecked, so it must be 1 to 8. The number of
// levels per kind has to match what ReadStationTopic expects.
std::string TopicOf(std::string_view contest, const StationMessage& message) {
  std::string topic = std::string(Root) + "/" + std::string(contest) + "/" + std::string(KindWord(message.kind)) + "/";
  switch (message.kind) {
    case MessageKind::Record:
      return topic + std::string(core::BandTable[message.band].Label) + "/" + message.position + "/" +
             std::to_string(message.number);
    case MessageKind::DatabaseEntry:
      return topic + message.position + "/" + Hex(std::string_view(message.payload).substr(0, DatabaseKeyLength));
    case MessageKind::Sked: return topic + message.position + "/" + std::to_string(message.number);
    default: return topic + message.position;
  }
}

std::optional<StationMessage> ReadStationTopic(std::string_view contest, std::string_view topic) {
  if (topic.size() > MaxTopicLength) return std::nullopt;
  std::vector<std::string_view> levels = Levels(topic);
  // At least four levels are needed before the kind and the level behind it can be read; each kind
  // then asks for its exact number.
  if (levels.size() < 4 || levels[0] != Root || levels[1] != contest) return std::nullopt;
  std::string_view kind = levels[2];
  StationMessage message;
  if (kind == "rec") {
    if (levels.size() != 6) return std::nullopt;
    message.kind = MessageKind::Record;
    message.band = BandOfLabel(levels[3]);
    message.position = std::string(levels[4]);
    auto number = Number(levels[5], MaxContactNumber);
    if (message.band == 0 || !number) return std::nullopt;
    message.number = *number;
  } else if (kind == "db" || kind == "sked") {
    if (levels.size() != 5) return std::nullopt;
    message.position = std::string(levels[3]);
    if (kind == "db") {
      message.kind = MessageKind::DatabaseEntry;
      std::optional<std::string> key = Unhex(levels[4]);
      if (!key || key->size() != DatabaseKeyLength) return std::nullopt;
      // The payload holds the 14 key bytes for now; ReadStationMessage compares them with the real
      // payload and then replaces them.
      message.payload = *key;
    } else {
      message.kind = MessageKind::Sked;
      auto number = Number(levels[4], MaxSkedNumber);
      if (!number) return std::nullopt;
      message.number = *number;
    }
  } else {
    if (levels.size() != 4) return std::nullopt;
    if (kind == "pos") {
      message.kind = MessageKind::PositionState;
    } else if (kind == "count") {
      message.kind = MessageKind::Manifest;
    } else if (kind == "sync") {
      message.kind = MessageKind::Sync;
    } else {
      return std::nullopt;
    }
    message.position = std::string(levels[3]);
  }
  // One check for every kind, after the branches have filled in the name.
  if (!ValidPositionName(message.position)) return std::nullopt;
  return message;
}

// An empty payload gives nothing here, while ReadStationTopic still tells which place it came for.
std::optional<StationMessage> ReadStationMessage(std::string_view contest, std::string_view topic,
                                                 std::string_view payload) {
  if (payload.empty() || payload.size() > MaxPayloadLength) return std::nullopt;
  std::optional<StationMessage> message = ReadStationTopic(contest, topic);
  if (!message) return std::nullopt;
  // Has to run before the payload is replaced below, as the key from the topic would then be gone.
  // Checked passes database entries without a further look for this reason.
  if (message->kind == MessageKind::DatabaseEntry && !ValidDatabasePayload(payload, Hex(message->payload))) {
    return std::nullopt;
  }
  message->payload = std::string(payload);
  return Checked(std::move(*message));
}

core::QsoRecord RecordOf(const StationMessage& message) {
  core::QsoRecord record{};
  // A payload of another size leaves the record empty, so the copy cannot read past its end.
  if (message.payload.size() == sizeof record) std::memcpy(static_cast<void*>(&record), message.payload.data(), sizeof record);
  return record;
}

refdata::NotebookRecord SkedOf(const StationMessage& message) {
  refdata::NotebookRecord note{};
  if (message.payload.size() == sizeof note) std::memcpy(static_cast<void*>(&note), message.payload.data(), sizeof note);
  return note;
}

PositionState PositionStateOf(const StationMessage& message) {
  PositionState state;
  const std::string& p = message.payload;
  if (p.size() != PositionStateSize) return state;
  state.band = static_cast<uint8_t>(p[1]);
  state.mode = static_cast<uint8_t>(p[2]);
  state.online = p[3] == 1;
  // Each byte is made unsigned first; a negative char would otherwise set all the higher bits of
  // the instance.
  for (int i = 0; i < 8; ++i) state.instance |= static_cast<uint64_t>(static_cast<uint8_t>(p[4 + i])) << (8 * i);
  return state;
}

BandCounts BandCountsOf(const StationMessage& message) {
  BandCounts counts{};
  if (message.payload.size() != 2 * core::BandCount) return counts;
  for (int band = 1; band <= core::BandCount; ++band) counts[band] = Le16(message.payload, 2 * (band - 1));
  return counts;
}

uint64_t SyncMarkerOf(const StationMessage& message) {
  uint64_t marker = 0;
  for (char c : message.payload) marker = marker * 10 + static_cast<uint64_t>(c - '0');
  return marker;
}

// Words are compared whole and in upper case, and the first that names a band wins. In QRV 1296MHZ
// the first word matches nothing, the second is cut to 1296 and gives band 4.
int SkedBand(const refdata::NotebookRecord& note) {
  static constexpr std::string_view megahertz[core::BandCount + 1] = {"",     "50",   "144",  "432", "1296",
                                                                       "2320", "3400", "5668", "10368"};
  std::string_view remarks = note.NbRemarks.View();
  std::size_t at = 0;
  while (at < remarks.size()) {
    while (at < remarks.size() && remarks[at] == ' ') ++at;
    // With trailing blanks the start is already at the end of the text; the word is then empty and
    // the loop ends.
    std::size_t end = remarks.find(' ', at);
    std::string word =
        screen::UpperAscii(remarks.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    at = end == std::string_view::npos ? remarks.size() : end;
    // Cut just from a longer word, so MHZ standing alone is not reduced to nothing.
    if (word.size() > 3 && word.ends_with("MHZ")) word.resize(word.size() - 3);
    for (int band = 1; band <= core::BandCount; ++band) {
      if (word == megahertz[band] || word == core::BandTable[band].Label) return band;
    }
  }
  return 0;
}

}  // namespace shared_station
