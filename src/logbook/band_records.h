#pragma once
// The contacts the logs are written from, and the word that a contact is on
// the disk. A position of a station of several positions (--net) hands in
// its own routines here; a position alone leaves them empty and everything
// reads the band log files as always.
#include <vector>

#include "logbook/qso_record.h"

namespace core {

// Told after every contact StoreContact put on the disk, with its band and
// index: only then does the station hear of it.
inline void (*ContactStored)(int band, int index) = nullptr;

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

// While it lives, the log in memory (and its totals) is the whole station's
// log of the current band, for the printed log and the report; the
// position's own log and totals come back when it ends, or before anything
// writes the band log file (PutBackOwnLog). Does nothing without a station.
class StationLogInMemory {
 public:
  StationLogInMemory();
  ~StationLogInMemory();
  StationLogInMemory(const StationLogInMemory&) = delete;
  StationLogInMemory& operator=(const StationLogInMemory&) = delete;
};
// The position's own log back in memory now, if the station's log is
// there: the band log file is only ever written from the own log.
void PutBackOwnLog();

}  // namespace core
