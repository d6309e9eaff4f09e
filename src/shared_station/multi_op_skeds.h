#pragma once
// The skeds of the station: a note of the notebook that names a band is a
// sked for the positions on that band.
#include <map>

#include "refdata/notebook.h"
#include "shared_station/station.h"

namespace core {

// The position's own notes: every note but those the station brought.
std::map<int, refdata::NotebookRecord> OwnNotes(const shared_station::Station& station);

// The skeds of the station meant for this band go into the notebook, each
// once; a note like it already there is not added again. Each added (or
// refused, the notebook full) gives a notice.
void DeliverSkeds(const shared_station::Station& station, int band);

}  // namespace core
