#pragma once
// The mode each export gives a contact. The band log holds SSB or CW; a
// contact worked with the rig in FM is stored as SSB, and NAME.FRQ keeps
// beside it that the rig said FM. A band log written elsewhere may hold
// "FM " itself.
#include <vector>

#include "logbook/band_records.h"
#include "logbook/qso_record.h"
#include "radio_data/contact_frequencies.h"

namespace exports {

enum class ContactMode { Ssb, Cw, Fm };

// FM for a record whose Mode is "FM", or an SSB one the rig said was FM;
// SSB for "SSB"; CW for every other mode, as the log counts them.
ContactMode ContactModeOf(const core::QsoRecord& record, bool rigSaidFm);

// The mode of each of a band's contacts, in their order: the own ones with
// what NAME.FRQ says of them.
std::vector<ContactMode> ContactModesOf(int band, const core::BandContacts& contacts,
                                        const radio::ContactFrequencies& frequencies);

}  // namespace exports
