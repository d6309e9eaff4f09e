#pragma once
// The contacts the logs are written from, and the word that a contact is on
// the disk. A position of a station of several positions (--net) hands in
// its own routines here; a position alone leaves them empty and everything
// reads the band log files as always.
#include <optional>
#include <vector>

#include "logbook/qso_record.h"

namespace core {

// Told after every contact StoreContact put on the disk, with its band and
// index: only then does the station hear of it.
inline void (*ContactStored)(int band, int index) = nullptr;
// Told once more after those, with the band: the station page (--web)
// shows the logs as the disk holds them.
inline void (*ContactsStoredForPage)(int band) = nullptr;

// The contacts of a band that the logs are written from, and for each its
// number in this position's own band log: 0 for another position's contact
// (what the own position keeps beside a contact, such as the rig's
// frequency in NAME.FRQ, is found by that number).
struct BandContacts {
  std::vector<QsoRecord> records;
  std::vector<int> ownNumbers;
};

// The whole station's contacts of a band, in time order, the station's
// duplicates scored 0.
using BandContactsSource = BandContacts (*)(int band);
inline BandContactsSource StationBandSource = nullptr;

// The contacts of band 1..8 that the exports write: the band log file, or
// the whole station's log of the band.
BandContacts BandContactsForLogs(int band);
std::vector<QsoRecord> BandRecordsForLogs(int band);

// The whole station's contacts of a band for the printed log and the
// report, as many as a log holds (MaxLogCapacity); nothing for a position
// alone, which prints its log in memory.
std::optional<std::vector<QsoRecord>> StationRecordsForPrinting(int band);

}  // namespace core
