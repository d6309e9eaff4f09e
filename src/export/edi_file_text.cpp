#include <algorithm>
#include <optional>
#include <string>

#include "contest/clock_texts.h"
#include "core/data/band_table.h"
#include "core/data/contest_header.h"
#include "core/data/program_version.h"
#include "export/edi_export.h"
#include "export/edi_points.h"
#include "export/export_text.h"
#include "reports/station_description.h"

namespace exports {
namespace {

constexpr std::string_view LineEnd = "\r\n";

// PBand as the format names the bands, by BandTable index.
constexpr std::string_view EdiBandText[core::BandCount + 1] = {
    "", "50 MHz", "144 MHz", "432 MHz", "1,3 GHz", "2,3 GHz", "3,4 GHz", "5,7 GHz", "10 GHz"};

// A stored Date or Utc that is not all digits gives all zeros in the QSO
// line: the field keeps the form every reader expects, and no reader takes
// 000000 for a real day.
constexpr std::string_view NoDate = "000000";
constexpr std::string_view NoTime = "0000";

bool AllDigits(std::string_view text, std::size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += LineEnd;
}

void AddKey(std::string& text, std::string_view key, std::string_view value) {
  text += key;
  text += '=';
  text += value;
  text += LineEnd;
}

// The earliest and the latest contact's date (the first and the last in a
// log kept in time order) as YYYYMMDD;YYYYMMDD. Dates that are not six
// digits are passed over; when no contact has one, the day of the export.
std::string ContestDates(const std::vector<core::QsoRecord>& records) {
  std::optional<std::string> first, last;
  for (const core::QsoRecord& record : records) {
    std::optional<std::string> date = FullDate(record.Date);
    if (!date) continue;
    if (!first || *date < *first) first = date;
    if (!last || *date > *last) last = date;
  }
  if (!first) {
    first = FullDate(contest::ClockDateText()).value_or("");
    last = first;
  }
  return *first + ";" + *last;
}

// STXEq, SPowe, SRXEq, SAnte and SAntH: the station as the printing dialog
// described it in this session; empty when the dialog has not run. The
// dialog asks for the height above sea level only, the second part of SAntH.
void AddStation(std::string& text) {
  bool described = reports::StationDescribed;
  AddKey(text, "STXEq", described ? EdiValue(reports::TxDescription) : "");
  AddKey(text, "SPowe", described ? EdiValue(reports::TxPower) : "");
  AddKey(text, "SRXEq", described ? EdiValue(reports::RxDescription) : "");
  AddKey(text, "SAnte", described ? EdiValue(reports::AntennaDescription) : "");
  AddKey(text, "SAntH", described ? ";" + EdiValue(reports::AntennaAsl) : "");
}

void AddClaims(std::string& text, const EdiBandScore& score) {
  std::string points = std::to_string(score.PointsSum);
  AddKey(text, "CQSOs", std::to_string(score.ValidContacts) + ";1");
  AddKey(text, "CQSOP", points);
  AddKey(text, "CWWLs", std::to_string(score.Squares) + ";0;1");
  AddKey(text, "CWWLB", "0");
  AddKey(text, "CExcs", "0;0;1");
  AddKey(text, "CExcB", "0");
  AddKey(text, "CDXCs", "0;0;1");
  AddKey(text, "CDXCB", "0");
  // One point per km, no bonus, no multiplier: the total is the QSO points.
  AddKey(text, "CToSc", points);
  std::string bestDx;
  if (score.BestDx) {
    const EdiContact& best = score.Contacts[*score.BestDx];
    bestDx = best.Call + ";" + best.Wwl + ";" + std::to_string(best.Points);
  }
  AddKey(text, "CODXC", bestDx);
}

void AddHeader(std::string& text, int band, const std::vector<core::QsoRecord>& records, const EdiBandScore& score) {
  AddLine(text, "[REG1TEST;1]");
  AddKey(text, "TName", EdiValue(core::ContestTitle));
  AddKey(text, "TDate", ContestDates(records));
  AddKey(text, "PCall", EdiValue(core::OwnCall));
  AddKey(text, "PWWLo", EdiValue(core::OwnLocator));
  AddKey(text, "PExch", "");
  AddKey(text, "PAdr1", EdiValue(core::HomeAddress));
  AddKey(text, "PAdr2", EdiValue(core::PortableAddress));
  AddKey(text, "PSect", EdiValue(core::Category));
  AddKey(text, "PBand", EdiBandText[band]);
  // The club and the responsible operator: nothing the contest data holds.
  for (std::string_view key :
       {"PClub", "RName", "RCall", "RAdr1", "RAdr2", "RPoCo", "RCity", "RCoun", "RPhon", "RHBBS"}) {
    AddKey(text, key, "");
  }
  AddKey(text, "MOpe1", EdiValue(core::Operators));
  AddKey(text, "MOpe2", "");
  AddStation(text);
  AddClaims(text, score);
}

// Date;Time;Call;Mode code;Sent RST;Sent number;Received RST;Received
// number;Received exchange;Received WWL;QSO points;New exchange;New WWL;
// New DXCC;Duplicate.
std::string QsoLine(const core::QsoRecord& record, const EdiContact& contact) {
  std::string date = AllDigits(record.Date, 6) ? FullDate(record.Date)->substr(2) : std::string(NoDate);
  std::string time = AllDigits(record.Utc, 4) ? record.Utc.Str() : std::string(NoTime);
  std::string fields[] = {
      date,
      time,
      contact.Call,
      std::to_string(core::RecordMode(record)),
      EdiValue(WithoutBlanks(record.Rs)),
      EdiValue(WithoutBlanks(core::SerialSentText(record))),
      EdiValue(WithoutBlanks(record.Rr)),
      EdiValue(WithoutBlanks(record.Nrr)),
      "",
      contact.Wwl,
      std::to_string(contact.Points),
      "",
      contact.NewSquare ? "N" : "",
      "",
      contact.Duplicate ? "D" : "",
  };
  std::string line = fields[0];
  for (std::size_t i = 1; i < std::size(fields); ++i) line += ";" + fields[i];
  return line;
}

}  // namespace

std::string EdiValue(std::string_view text) {
  std::string value = AsciiText(text);
  std::replace(value.begin(), value.end(), ';', '?');
  return value;
}

std::string EdiFileName(int band) {
  return core::ContestName.Str() + "_" + std::string(core::BandTable[band].Label) + ".EDI";
}

std::string EdiFileText(int band, const std::vector<core::QsoRecord>& records) {
  EdiBandScore score = ScoreEdiBand(records, core::OwnLocator);
  std::string text;
  text.reserve(1500 + records.size() * 64);
  AddHeader(text, band, records, score);
  AddLine(text, "[Remarks]");
  AddLine(text, "[QSORecords;" + std::to_string(records.size()) + "]");
  for (std::size_t i = 0; i < records.size(); ++i) AddLine(text, QsoLine(records[i], score.Contacts[i]));
  AddLine(text, "[END;zentclog " + std::string(core::PackageVersion) + "]");
  return text;
}

}  // namespace exports
