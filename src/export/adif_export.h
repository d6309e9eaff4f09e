#pragma once
// ADIF: the whole contest, every band, in one file NAME.ADI for general
// logging programs. Reads the band log files; changes nothing of the
// contest's own files.
#include <optional>
#include <string>
#include <string_view>

#include "core/data/qso_record.h"

namespace exports {

// The first line: program, version, own call and today's date, then <eoh>,
// ended by CR LF.
std::string AdifHeaderLine();

// The three lines of one contact of band 1..8, each ended by CR LF. FREQ
// is the band table's frequency of the contact's mode, unless the rig's
// frequency of the contact is given (MHz, as the band table writes it).
std::string AdifRecordText(const core::QsoRecord& record, int band, std::optional<std::string> rigFrequency = {});

// The ADIF command: asks before replacing an existing NAME.ADI, writes it
// (through a temporary file) and shows the completion notice.
void ExportAdif();

}  // namespace exports
