#pragma once
// EDI (REG1TEST), the log format of the IARU Region 1 VHF contests: one
// file NAME_LABEL.EDI for each band with contacts. Reads the band log files
// and NAME.LGD, the station PRINTLOG was given on each band.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_mode.h"
#include "logbook/qso_record.h"
#include "platform/file_writes.h"
#include "reports/band_score.h"
#include "reports/log_details.h"

namespace exports {

// A value as one field of the file may carry it: plain ASCII (AsciiText),
// and a ";" becomes "?" too, since it would split the field.
std::string EdiValue(std::string_view text);

// ContestName + "_" + Label + ".EDI" of band 1..8 (TEST_144.EDI).
std::string EdiFileName(int band);

// The whole file of band 1..8 with these records, their score
// (reports::ScoreBand), that band's station and the records' modes (from
// the records alone when none are given), every line ended by CR LF: the
// header with the claims, [Remarks] with the rule of the claim and the
// counts, the QSO records and the end line. A contact whose date or time
// cannot be gets no QSO record: the counts in [Remarks] name it. A band
// that PRINTLOG never ran on has the contest title and no station
// description.
std::string EdiFileText(int band, const std::vector<core::QsoRecord>& records, const reports::BandScore& score,
                        const reports::BandStation& station, std::span<const ContactMode> modes = {});

// The EDI command: asks once before replacing existing files, naming each
// of them, writes one file per band with contacts (each through a temporary
// file) and shows the completion notice and the score claimed in all.
void ExportEdi(platform::FileWrites& writes);

}  // namespace exports
