/*
 * Turns station messages into fixed-size journal entries, each closed by a checksum, and reads
 * them back. JournalEntry packs one message and JournalBytes a whole list; ReadJournal checks each
 * entry through the same message reader as broker input and keeps the last one for each key. Since
 * all entries have one size, a damaged one costs only itself and reading goes on with the next.
 */
#include "shared_station/station_journal.h"

#include <array>
#include <map>

#include "logbook/band_table.h"

namespace shared_station {
namespace {

// Byte 0 is the kind, 1 the name length, 2 to 7 the name, 8 the band, 9 and 10 the number, 11 the
// payload length, 12 to 69 the payload and 76 to 79 the checksum; 70 to 75 stay zero. Moving one
// makes existing files read as damaged.
constexpr std::size_t PositionAt = 1, BandAt = 8, NumberAt = 9, LengthAt = 11, PayloadAt = 12, ChecksumAt = 76;
constexpr std::size_t PayloadRoom = 58;

uint8_t KindByte(MessageKind kind) {
  switch (kind) {
    case MessageKind::Record: return 1;
    case MessageKind::DatabaseEntry: return 2;
    case MessageKind::Sked: return 3;
    default: return 0;
  }
}

// Must mirror KindByte. On false kind stays unset, so callers may read it only after true.
bool KindOfByte(uint8_t byte, MessageKind& kind) {
  switch (byte) {
    case 1: kind = MessageKind::Record; return true;
    case 2: kind = MessageKind::DatabaseEntry; return true;
    case 3: kind = MessageKind::Sked; return true;
    default: return false;
  }
}

uint32_t ReadLe32(std::string_view bytes, std::size_t at) {
  uint32_t value = 0;
  // Lowest byte first: bytes 2C 01 00 00 give 300. The cast keeps a char above 7F from spreading
  // its sign over the higher bits.
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace

// The common reflected CRC-32, with its table built on the first call; the text 123456789 gives
// CBF43926 and empty input gives 0.
uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) crc = table[(crc ^ static_cast<uint8_t>(c)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string JournalFileName(std::string_view contest) { return std::string(contest) + ".STN"; }

std::string JournalEntry(const StationMessage& message) {
  uint8_t kind = KindByte(message.kind);
  // An empty result means the message has no entry: a kind without a byte, a payload over 58 bytes
  // or a name over 6. JournalBytes then adds nothing for it.
  if (kind == 0 || message.payload.size() > PayloadRoom || message.position.size() > 6) return {};
  std::string entry(JournalEntrySize, '\0');
  entry[0] = static_cast<char>(kind);
  entry[PositionAt] = static_cast<char>(message.position.size());
  entry.replace(PositionAt + 1, message.position.size(), message.position);
  entry[BandAt] = static_cast<char>(message.band);
  entry[NumberAt] = static_cast<char>(message.number & 0xFF);
  entry[NumberAt + 1] = static_cast<char>(message.number >> 8 & 0xFF);
  entry[LengthAt] = static_cast<char>(message.payload.size());
  entry.replace(PayloadAt, message.payload.size(), message.payload);
  uint32_t crc = Crc32(std::string_view(entry).substr(0, ChecksumAt));
  for (int i = 0; i < 4; ++i) entry[ChecksumAt + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i) & 0xFF);
  return entry;
}

JournalContents ReadJournal(std::string_view contest, std::string_view bytes) {
  JournalContents contents;
  contents.entries = bytes.size() / JournalEntrySize;
  contents.cut = bytes.size() % JournalEntrySize != 0;
  std::map<std::string, std::size_t> placeOfKey;
  for (std::size_t k = 0; k < contents.entries; ++k) {
    std::string_view entry = bytes.substr(k * JournalEntrySize, JournalEntrySize);
    MessageKind kind;
    auto length = static_cast<uint8_t>(entry[LengthAt]);
    auto nameLength = static_cast<uint8_t>(entry[PositionAt]);
    bool whole = ReadLe32(entry, ChecksumAt) == Crc32(entry.substr(0, ChecksumAt)) &&
                 KindOfByte(static_cast<uint8_t>(entry[0]), kind) && length <= PayloadRoom && nameLength <= 6;
    std::optional<StationMessage> message;
    if (whole) {
      StationMessage candidate;
      candidate.kind = kind;
      candidate.position = std::string(entry.substr(PositionAt + 1, nameLength));
      candidate.band = static_cast<uint8_t>(entry[BandAt]);
      candidate.number = static_cast<uint8_t>(entry[NumberAt]) | static_cast<uint8_t>(entry[NumberAt + 1]) << 8;
      candidate.payload = std::string(entry.substr(PayloadAt, length));
      // A band outside the table has no topic to check it with.
      bool bandFits = kind != MessageKind::Record || (candidate.band >= 1 && candidate.band <= core::BandCount);
      if (bandFits) message = ReadStationMessage(contest, TopicOf(contest, candidate), candidate.payload);
      // A message that reads back differently from what was stored counts as damaged, even with a
      // matching checksum.
      if (message && !(*message == candidate)) message.reset();
    }
    if (!message) {
      ++contents.damaged;
      continue;
    }
    std::string key = message->Key();
    auto found = placeOfKey.find(key);
    if (found == placeOfKey.end()) {
      placeOfKey.emplace(key, contents.messages.size());
      contents.messages.push_back(std::move(*message));
    } else {
      // The newer entry takes the older one's place: A, B, then a new A gives the new A, then B,
      // with 3 entries but 2 messages.
      contents.messages[found->second] = std::move(*message);
    }
  }
  return contents;
}

std::string JournalBytes(const std::vector<StationMessage>& messages) {
  std::string bytes;
  bytes.reserve(messages.size() * JournalEntrySize);
  for (const StationMessage& message : messages) bytes += JournalEntry(message);
  return bytes;
}

}  // namespace shared_station
