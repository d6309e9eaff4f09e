#include "export/adif_export.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "contest/clock_texts.h"
#include "export/export_text.h"
#include "export/operator_field.h"
#include "export/overwrite_question.h"
#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/band_records.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/program_version.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "radio_data/contact_frequencies.h"
#include "reports/log_details.h"
#include "screen/status_message.h"

namespace exports {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view AdifVersion = "3.1.4";
constexpr std::string_view ProgramId = "zentclog";
// A call is cut to this many characters before its blanks go.
constexpr std::size_t AdifCallWidth = 12;

// BAND of each band of the band table.
constexpr std::string_view AdifBand[core::BandCount + 1] = {"",     "6m",   "2m",  "70cm", "23cm",
                                                            "13cm", "9cm", "6cm", "3cm"};

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A locator as ADIF's GridSquare takes it: a well-formed square of four
// characters or sub-square of six.
bool IsGridSquare(std::string_view loc) { return locator::IsSquare(loc) || locator::IsFullLocator(loc); }

// One field onto text: "<" name ":" length [":" type] ">" value and one
// blank. The length counts the bytes of the value; values are ASCII, one
// byte each.
void AppendField(std::string& text, std::string_view name, std::string_view value, std::string_view type = {}) {
  text += '<';
  text += name;
  text += ':';
  text += std::to_string(value.size());
  if (!type.empty()) {
    text += ':';
    text += type;
  }
  text += '>';
  text += value;
  text += ' ';
}

void AppendOptional(std::string& text, std::string_view name, const std::optional<std::string>& value,
                    std::string_view type = {}) {
  if (value) AppendField(text, name, *value, type);
}

void AppendIfAny(std::string& text, std::string_view name, std::string_view value) {
  if (!value.empty()) AppendField(text, name, value);
}

// The own call in the header's free text: ASCII, and no "<" either, since
// a "<" there would open a field before <eoh> for every ADIF reader.
std::string HeaderCall() {
  std::string call = AsciiText(core::OwnCall);
  std::replace(call.begin(), call.end(), '<', '?');
  return call;
}

std::string ZeroFilled(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

// The serial as a number when it is digits, otherwise as text.
void SetSerial(std::string_view serial, std::string& number, std::string& text) {
  std::string value = AsciiText(WithoutBlanks(serial));
  (AllDigits(value) ? number : text) = value;
}

}  // namespace

AdifStation CurrentAdifStation() {
  AdifStation station;
  station.Callsign = AsciiText(WithoutBlanks(core::OwnCall));
  if (IsGridSquare(core::OwnLocator)) station.Grid = core::OwnLocator.Str();
  OperatorField operators = SplitOperatorField(core::Operators);
  if (operators.Calls.size() == 1) station.Operator = AsciiText(operators.Calls.front());
  station.ContestId = reports::ContestIdOf(reports::ReadLogDetails());  // the one picked, or the rules'
  return station;
}

AdifContact AdifContactOf(const core::QsoRecord& record, int band, reports::ContactClass contactClass,
                          const AdifStation& station) {
  return AdifContactOf(record, band, contactClass, station, ContactModeOf(record, false));
}

bool HasAdifRecord(const core::QsoRecord& record, reports::ContactClass contactClass) {
  if (contactClass == reports::ContactClass::ImpossibleStamp) return false;
  return !AsciiText(WithoutBlanks(record.Call.View().substr(0, AdifCallWidth))).empty();
}

AdifContact AdifContactOf(const core::QsoRecord& record, int band, reports::ContactClass contactClass,
                          const AdifStation& station, ContactMode mode) {
  const core::Band& bandEntry = core::BandTable[band];
  bool ssb = !record.Mode.Empty() && record.Mode.View().front() == 'S';
  bool invalid = record.Loc == core::InvalidLocatorMark;
  std::vector<std::string> notes;  // what COMMENT says

  AdifContact contact;
  contact.Call = AsciiText(WithoutBlanks(record.Call.View().substr(0, AdifCallWidth)));
  // A real day (the years FullDate gives, 1991 to 2090, are all ADIF's)
  // and a time of day; the fields hold six and four characters.
  if (contest::DateFromText(record.Date)) {
    contact.QsoDate = FullDate(record.Date);
  } else {
    notes.push_back("date " + AsciiText(record.Date));
  }
  if (contest::TimeFromText(record.Utc)) {
    contact.TimeOn = record.Utc.Str();
  } else {
    notes.push_back("time " + AsciiText(record.Utc));
  }
  contact.Freq = std::string(ssb ? bandEntry.AdifFreqSsb : bandEntry.AdifFreqCw);
  // Every record has a mode: a record of another mode text is the CW the
  // log counts it as, with what it held in the comment.
  contact.Mode = mode == ContactMode::Fm ? "FM" : mode == ContactMode::Ssb ? "SSB" : "CW";
  std::string logged = AsciiText(WithoutBlanks(record.Mode));
  if (logged != "SSB" && logged != "CW" && logged != "FM") {
    notes.push_back("mode " + (logged.empty() ? "none" : logged));
  }
  contact.RstSent = AsciiText(WithoutBlanks(record.Rs));
  contact.RstRcvd = AsciiText(WithoutBlanks(record.Rr));
  // A contact marked invalid has no locator to give; an empty one gives an
  // empty field, a malformed one what was typed in the comment.
  if (!invalid) {
    if (record.Loc.Empty() || IsGridSquare(record.Loc)) {
      contact.GridSquare = record.Loc.Str();
    } else {
      notes.push_back("locator " + AsciiText(record.Loc));
    }
  }

  contact.Band = std::string(AdifBand[band]);
  SetSerial(core::SerialSentText(record), contact.Stx, contact.StxString);
  SetSerial(record.Nrr, contact.Srx, contact.SrxString);
  contact.Station = station;
  if (contactClass == reports::ContactClass::Duplicate) notes.insert(notes.begin(), "duplicate");
  if (invalid) {
    contact.QsoComplete = "N";
    notes.insert(notes.begin(), "marked invalid");
  }
  for (const std::string& note : notes) contact.Comment += (contact.Comment.empty() ? "" : "; ") + note;
  return contact;
}

std::string AdifHeaderText() {
  platform::DateTime now = platform::ProgramDateTime();
  std::string timestamp = ZeroFilled(now.year, 4) + ZeroFilled(now.month, 2) + ZeroFilled(now.day, 2) + " " +
                          ZeroFilled(now.hour, 2) + ZeroFilled(now.minute, 2) + ZeroFilled(now.second, 2);

  std::string text = "Export from ZENTLOG ver " + std::string(core::ProgramVersion) + " *** " + HeaderCall() +
                     " *** " + contest::ClockDateText();
  text += LineEnd;
  AppendField(text, "adif_ver", AdifVersion);
  AppendField(text, "programid", ProgramId);
  AppendField(text, "programversion", core::PackageVersion);
  AppendField(text, "created_timestamp", timestamp);
  text += "<eoh>";
  text += LineEnd;
  return text;
}

std::string AdifRecordText(const AdifContact& contact) {
  std::string text;
  text.reserve(320);
  AppendField(text, "call", contact.Call);
  AppendOptional(text, "qso_date", contact.QsoDate, "d");
  AppendOptional(text, "time_on", contact.TimeOn);
  AppendField(text, "freq", contact.Freq);
  text += LineEnd;
  AppendField(text, "mode", contact.Mode);
  AppendField(text, "rst_sent", contact.RstSent);
  AppendField(text, "rst_rcvd", contact.RstRcvd);
  AppendOptional(text, "gridsquare", contact.GridSquare);
  text += LineEnd;
  AppendIfAny(text, "band", contact.Band);
  AppendIfAny(text, "stx", contact.Stx);
  AppendIfAny(text, "stx_string", contact.StxString);
  AppendIfAny(text, "srx", contact.Srx);
  AppendIfAny(text, "srx_string", contact.SrxString);
  AppendIfAny(text, "station_callsign", contact.Station.Callsign);
  AppendIfAny(text, "my_gridsquare", contact.Station.Grid);
  AppendIfAny(text, "operator", contact.Station.Operator);
  AppendIfAny(text, "contest_id", contact.Station.ContestId);
  AppendIfAny(text, "qso_complete", contact.QsoComplete);
  AppendIfAny(text, "comment", contact.Comment);
  text += "<eor>";
  text += LineEnd;
  text += LineEnd;
  return text;
}

void ExportAdif(platform::FileWrites& writes) {
  const std::string name = core::ContestName.Str() + ".ADI";
  if (!ConfirmOverwrite(name)) return;

  // The whole file is built in memory and written in one go; the old file
  // is replaced only when the new one is complete.
  AdifStation station = CurrentAdifStation();
  std::string text = AdifHeaderText();
  radio::ContactFrequencies rigFrequencies = radio::ContactFrequencies::Read();
  int leftOut = 0;
  for (int band = 1; band <= core::BandCount; ++band) {
    core::BandContacts contacts = core::BandContactsForLogs(band);
    const std::vector<core::QsoRecord>& records = contacts.records;
    text.reserve(text.size() + records.size() * 300);
    reports::BandScore score = reports::ScoreBand(records, core::OwnLocator, band);
    std::vector<ContactMode> modes = ContactModesOf(band, contacts, rigFrequencies);
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (!HasAdifRecord(records[i], score.Contacts[i].Class)) {
        ++leftOut;
        continue;
      }
      AdifContact contact = AdifContactOf(records[i], band, score.Contacts[i].Class, station, modes[i]);
      // The rig's frequency of an own contact where NAME.FRQ has it; another
      // position's contact keeps the band's frequency.
      if (int own = contacts.ownNumbers[i]; own > 0) {
        if (auto rig = rigFrequencies.MegahertzTextOf(band, own)) contact.Freq = *rig;
      }
      text += AdifRecordText(contact);
    }
  }
  auto file = writes.Replace(name);
  file.Write(text);
  file.Commit();
  screen::ShowStatusMessage(19, "Conversion ready -> " + core::ContestName.Str() + ".ADI !");
  if (leftOut > 0) screen::ShowStatusMessage(20, std::to_string(leftOut) + " QSO left out: no call/date/time");
}

}  // namespace exports
