#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "contest/clock_texts.h"
#include "export/edi_export.h"
#include "export/export_mode.h"
#include "export/export_text.h"
#include "export/operator_field.h"
#include "locator/geometry.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/program_version.h"
#include "reports/band_score.h"
#include "rules/chosen_rules.h"
#include "rules/rules.h"
#include "screen/text_helpers.h"

namespace exports {
namespace {

using screen::Trimmed;

constexpr std::string_view LineEnd = "\r\n";
// The call a contact that cannot count is written with.
constexpr std::string_view ErrorCall = "ERROR";

// PBand as the format names the bands, by BandTable index.
constexpr std::string_view EdiBandText[core::BandCount + 1] = {
    "", "50 MHz", "144 MHz", "432 MHz", "1,3 GHz", "2,3 GHz", "3,4 GHz", "5,7 GHz", "10 GHz"};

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

// An address of one line as the two address lines of the format: up to its
// first comma, and the rest ("Hlavni 12, 110 00 Praha" gives "Hlavni 12"
// and "110 00 Praha"); without a comma all of it on the first.
std::pair<std::string, std::string> AddressLines(std::string_view address) {
  std::size_t comma = address.find(',');
  if (comma == std::string_view::npos) return {EdiValue(Trimmed(address)), ""};
  return {EdiValue(Trimmed(address.substr(0, comma))), EdiValue(Trimmed(address.substr(comma + 1)))};
}

// The earliest and the latest contact's date (the first and the last in a
// log kept in time order) as YYYYMMDD;YYYYMMDD. Dates no calendar has are
// passed over; when no contact has a real one, the day of the export.
std::string ContestDates(const std::vector<core::QsoRecord>& records) {
  std::optional<std::string> first, last;
  for (const core::QsoRecord& record : records) {
    if (!core::DateIsPossible(record.Date)) continue;
    std::optional<std::string> date = FullDate(record.Date);
    if (!first || *date < *first) first = date;
    if (!last || *date > *last) last = date;
  }
  if (!first) {
    first = FullDate(contest::ClockDateText()).value_or("");
    last = first;
  }
  return *first + ";" + *last;
}

// The call of a contact as the file gives it: "ERROR" for one that is
// marked invalid or has no call.
std::string EdiCall(const core::QsoRecord& record, const reports::ScoredContact& contact) {
  if (contact.Class == reports::ContactClass::Invalid) return std::string(ErrorCall);
  return EdiValue(WithoutBlanks(record.Call));
}

// The received locator when it is a well-formed one of six characters, or
// of four (a square, which the format allows and which scores nothing).
std::string ReceivedWwl(const core::QsoRecord& record, const reports::ScoredContact& contact) {
  std::string_view loc = record.Loc.View();
  bool wellFormed = locator::IsFullLocator(loc) || locator::IsSquare(loc);
  bool given = contact.Class != reports::ContactClass::Invalid && wellFormed;
  return given ? record.Loc.Str() : std::string();
}

// The mode code of the format: 1 SSB, 2 CW, 6 FM.
std::string ModeCode(ContactMode mode) {
  switch (mode) {
    case ContactMode::Ssb: return "1";
    case ContactMode::Fm: return "6";
    case ContactMode::Cw: break;
  }
  return "2";
}

// STXEq, SPowe, SRXEq, SAnte and SAntH: the station as PRINTLOG's dialog
// described it on this band; empty before that. The dialog asks for the
// height above sea level only, the second part of SAntH.
void AddStation(std::string& text, const reports::BandStation& station) {
  bool described = station.Described;
  AddKey(text, "STXEq", described ? EdiValue(station.Tx) : "");
  AddKey(text, "SPowe", described ? EdiValue(station.Power) : "");
  AddKey(text, "SRXEq", described ? EdiValue(station.Rx) : "");
  AddKey(text, "SAnte", described ? EdiValue(station.Antenna) : "");
  AddKey(text, "SAntH", described ? ";" + EdiValue(station.Asl) : "");
}

void AddClaims(std::string& text, const std::vector<core::QsoRecord>& records, const reports::BandScore& score) {
  std::string points = std::to_string(score.ClaimedPoints);
  AddKey(text, "CQSOs", std::to_string(score.Counts.Valid) + ";1");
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
    const core::QsoRecord& best = records[*score.BestDx];
    const reports::ScoredContact& contact = score.Contacts[*score.BestDx];
    bestDx = EdiCall(best, contact) + ";" + ReceivedWwl(best, contact) + ";" + std::to_string(contact.Points);
  }
  AddKey(text, "CODXC", bestDx);
}

// The operator field: calls to the call-sign fields, a name to RName. The
// home address is the responsible operator's, the portable one the QTH's.
void AddHeader(std::string& text, int band, const std::vector<core::QsoRecord>& records,
               const reports::BandScore& score, const reports::BandStation& station) {
  OperatorField operators = SplitOperatorField(core::Operators);
  auto [qth1, qth2] = AddressLines(core::PortableAddress);
  auto [home1, home2] = AddressLines(core::HomeAddress);

  AddLine(text, "[REG1TEST;1]");
  AddKey(text, "TName", EdiValue(station.Described ? station.Title : core::ContestTitle));
  AddKey(text, "TDate", ContestDates(records));
  AddKey(text, "PCall", EdiValue(core::OwnCall));
  AddKey(text, "PWWLo", EdiValue(core::OwnLocator));
  AddKey(text, "PExch", "");
  AddKey(text, "PAdr1", qth1);
  AddKey(text, "PAdr2", qth2);
  AddKey(text, "PSect", EdiValue(core::Category));
  AddKey(text, "PBand", EdiBandText[band]);
  AddKey(text, "PClub", "");
  AddKey(text, "RName", EdiValue(operators.Name));
  AddKey(text, "RCall", operators.Calls.empty() ? "" : EdiValue(operators.Calls.front()));
  AddKey(text, "RAdr1", home1);
  AddKey(text, "RAdr2", home2);
  // Postal code, city, country, phone and mail: nothing the contest holds.
  for (std::string_view key : {"RPoCo", "RCity", "RCoun", "RPhon", "RHBBS"}) AddKey(text, key, "");
  AddKey(text, "MOpe1", EdiValue(operators.CallsText()));
  AddKey(text, "MOpe2", "");
  AddStation(text, station);
  AddClaims(text, records, score);
}

// Date;Time;Call;Mode code;Sent RST;Sent number;Received RST;Received
// number;Received exchange;Received WWL;QSO points;New exchange;New WWL;
// New DXCC;Duplicate.
// Only a contact whose date and time can be gets a line.
std::string QsoLine(const core::QsoRecord& record, const reports::ScoredContact& contact, ContactMode mode) {
  std::string fields[] = {
      FullDate(record.Date).value_or("").substr(2),
      record.Utc.Str(),
      EdiCall(record, contact),
      ModeCode(mode),
      EdiValue(WithoutBlanks(record.Rs)),
      EdiValue(WithoutBlanks(core::SerialSentText(record))),
      EdiValue(WithoutBlanks(record.Rr)),
      EdiValue(WithoutBlanks(record.Nrr)),
      "",
      ReceivedWwl(record, contact),
      std::to_string(contact.Points),
      "",
      contact.NewSquare ? "N" : "",
      "",
      contact.Class == reports::ContactClass::Duplicate ? "D" : "",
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

std::string EdiFileText(int band, const std::vector<core::QsoRecord>& records, const reports::BandScore& score,
                        const reports::BandStation& station, std::span<const ContactMode> modes) {
  std::string text;
  text.reserve(1700 + records.size() * 64);
  AddHeader(text, band, records, score, station);
  AddLine(text, "[Remarks]");
  AddLine(text, reports::RegionOneClaimText(score.ClaimedPoints));
  // REG1TEST is the log of the Region 1 contests: another contest's rules
  // claim in the Cabrillo file, and the file says so.
  const rules::Rules& chosen = rules::Current();
  if (chosen.Name != rules::DefaultRulesName) {
    AddLine(text, EdiValue("The contest scores by " + chosen.Name + " (" + chosen.Title +
                           "), this file claims by the IARU Region 1 rule"));
  }
  AddLine(text, reports::CountsText(score.Counts, rules::DefaultRules()));
  std::size_t written = records.size() - static_cast<std::size_t>(score.Counts.ImpossibleStamp);
  AddLine(text, "[QSORecords;" + std::to_string(written) + "]");
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (score.Contacts[i].Class == reports::ContactClass::ImpossibleStamp) continue;  // named in the remarks
    ContactMode mode = i < modes.size() ? modes[i] : ContactModeOf(records[i], false);
    AddLine(text, QsoLine(records[i], score.Contacts[i], mode));
  }
  AddLine(text, "[END;zentclog " + std::string(core::PackageVersion) + "]");
  return text;
}

}  // namespace exports
