#pragma once
// NAME.STN: what a position received from the other positions of its
// station (their contacts, learned database entries and skeds), so that it
// starts without the broker and still knows them. The position's own files
// never hold any of it.
//
// The file is a run of 80-byte entries, appended and synced as messages
// arrive; the last entry of a key is the one that counts:
//
//   offset 0   1 byte   kind: 1 contact, 2 database entry, 3 sked
//          1   7 bytes  position name: length byte + 6 characters
//          8   1 byte   band 1..8 (contacts; else 0)
//          9   2 bytes  number, little-endian (contact or note; else 0)
//         11   1 byte   payload length
//         12  58 bytes  payload, zero-filled behind its length
//         70   6 bytes  zero
//         76   4 bytes  CRC-32 of bytes 0..75, little-endian
//
// Reading is tolerant: an entry whose check sum or content is wrong is left
// out (the others count), as is a last entry cut short by a crash; each
// entry is checked as a message from the broker is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared_station/station_messages.h"

namespace shared_station {

inline constexpr std::size_t JournalEntrySize = 80;

std::string JournalFileName(std::string_view contest);  // contest + ".STN"

// Contacts, database entries and skeds only; empty for the other kinds.
std::string JournalEntry(const StationMessage& message);

struct JournalContents {
  std::vector<StationMessage> messages;  // the last of each key, in file order
  std::size_t entries = 0;                // whole entries in the file
  std::size_t damaged = 0;                // entries left out
  bool cut = false;                       // a last entry was cut short
};
JournalContents ReadJournal(std::string_view contest, std::string_view bytes);

// The entries of these messages, one each, for recreating the file.
std::string JournalBytes(const std::vector<StationMessage>& messages);

uint32_t Crc32(std::string_view bytes);

}  // namespace shared_station
