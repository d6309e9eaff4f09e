#pragma once
// Cabrillo 3.0: the whole contest in one file NAME.CBR for contests that
// take it. Reads the band log files.
#include <string>
#include <string_view>
#include <vector>

#include "export/cabrillo_qso_line.h"
#include "export/export_mode.h"
#include "logbook/qso_record.h"
#include "platform/file_writes.h"
#include "reports/band_score.h"

namespace exports {

// The home address as ADDRESS: values: at most six lines of at most 45
// characters, broken at blanks (cut every 45 characters instead when
// breaking at blanks would need more than six lines).
std::vector<std::string> CabrilloAddressLines(std::string_view address);

// The CABRILLO command: asks before replacing an existing NAME.CBR, asks
// for the contest identifier (the rules' own unless another is kept in
// NAME.LGD), writes the file (through a temporary file) and shows the
// completion notice and the score claimed by the contest's rules (with the
// Region 1 rules the sum of the EDI files' claims). The QSO lines of all bands are
// in time order; a contact whose date or time cannot be gets none (the
// SOAPBOX count line names it).
void ExportCabrillo(platform::FileWrites& writes);

}  // namespace exports
