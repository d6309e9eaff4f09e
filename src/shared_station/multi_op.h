#pragma once
// This position's part in a station of several positions (--net): it joins
// the station once the contest is loaded, passes on what it stores and
// notes, and shows what the other positions do. Without --net every routine
// here does nothing and the logger is a station of its own.
//
// What the other positions send arrives between keys. It is applied to the
// screen, the notebook and the database only by the entry line, before a
// key it reads: the entry line waits for its next key no longer than until
// such news is there.
#include <string>
#include <vector>

#include "shared_station/station.h"

namespace core {

// Start-up, after the contest, the database and the notebook are loaded.
void JoinStation();
// The band log was saved (at quit): what the save wrote that no store did
// goes to the station.
void StationBandLogSaved();
// The end of the program: goodbye to the station.
void LeaveStation();
// Null while the position is not part of a station.
shared_station::Station* CurrentStation();

// The other positions' contacts on a band (none without a station).
const std::vector<const shared_station::RemoteContact*>& OtherPositionsContacts(int band);

// After a band switch loaded the new band / after the new contact's mode changed.
void StationBandChanged();
void StationModeChanged();

// The position's name and the station's score in the title box of the
// status panel.
void DrawStationTitle();
// At every key read of the entry line: what arrived meanwhile is shown.
void RefreshStationDisplay();
// Whether something arrived that RefreshStationDisplay would show.
bool StationNewsWaiting();
// While the position is connected but the station is not all here yet, the
// words that tell the operator a duplicate check may miss contacts; empty
// otherwise.
std::string StationCheckCaveat();

}  // namespace core
