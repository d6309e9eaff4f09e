#pragma once
// ADIF: the whole contest, every band, in one file NAME.ADI for general
// logging programs and upload services. Reads the band log files and
// NAME.LGD; changes nothing of the contest's own files.
//
// A typed field (date, time, number, enumeration, locator) is written only
// with a well-formed value; what a record holds otherwise goes into the
// free text of COMMENT, so that a strict reader takes every record. A
// contact without what every record must have (a call, a date and a time
// that can be) gets no record: the completion notice counts them.
#include <optional>
#include <string>
#include <string_view>

#include "export/export_mode.h"
#include "logbook/qso_record.h"
#include "platform/file_writes.h"
#include "reports/band_score.h"

namespace exports {

// What every record says of the own station.
struct AdifStation {
  std::string Callsign;   // STATION_CALLSIGN: the own call; empty: left out
  std::string Grid;       // MY_GRIDSQUARE: the own locator when well formed
  std::string Operator;   // OPERATOR: the operator field when it is one call
  std::string ContestId;  // CONTEST_ID: the identifier CABRILLO was given
};
// From the parameter file's values and NAME.LGD.
AdifStation CurrentAdifStation();

// Everything one record says, each value as it is written. The values
// come from here only: a further source of a value (a frequency read from
// the rig) replaces it here, before the record is written.
struct AdifContact {
  // The fields of the original layout, in their order; a missing optional
  // is a field left out.
  std::string Call;
  std::optional<std::string> QsoDate;  // YYYYMMDD
  std::optional<std::string> TimeOn;   // HHMM
  std::string Freq;                    // MHz, from the band and the mode
  std::string Mode;                    // SSB, CW or FM
  std::string RstSent;
  std::string RstRcvd;
  std::optional<std::string> GridSquare;  // left out for a contact marked invalid
  // Further fields, each left out when empty.
  std::string Band;        // 6m, 2m, 70cm, 23cm, 13cm, 9cm, 6cm, 3cm
  std::string Stx;         // the serial sent when it is digits ...
  std::string StxString;   // ... else as text
  std::string Srx;         // the serial received when it is digits ...
  std::string SrxString;   // ... else as text
  AdifStation Station;
  std::string QsoComplete;  // N for a contact marked invalid
  std::string Comment;      // duplicate, marked invalid, and what no typed field could take
};

// The values of one contact of band 1..8, of the class the band's score
// gave it, in its mode (from the record alone when not given).
AdifContact AdifContactOf(const core::QsoRecord& record, int band, reports::ContactClass contactClass,
                          const AdifStation& station, ContactMode mode);
AdifContact AdifContactOf(const core::QsoRecord& record, int band, reports::ContactClass contactClass,
                          const AdifStation& station);
// Whether a contact of that class gets a record at all: not without a call
// or with a date or time that cannot be.
bool HasAdifRecord(const core::QsoRecord& record, reports::ContactClass contactClass);

// The header: the free text (program, version, own call, today's date) on
// its line, then ADIF_VER, PROGRAMID, PROGRAMVERSION, CREATED_TIMESTAMP and
// <eoh>, each line ended by CR LF.
std::string AdifHeaderText();

// The record: the call, date, time and frequency on line 1; mode, reports
// and locator on line 2; the further fields and <eor> on line 3; an empty
// line 4. Every line ended by CR LF.
std::string AdifRecordText(const AdifContact& contact);

// The ADIF command: asks before replacing an existing NAME.ADI, writes it
// (through a temporary file) and shows the completion notice, with the
// number of contacts left out when there are any.
void ExportAdif(platform::FileWrites& writes);

}  // namespace exports
