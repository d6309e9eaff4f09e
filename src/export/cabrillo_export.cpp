#include "export/cabrillo_export.h"

// The QSO lines are those of a VHF contest with reports, serial numbers and
// locators, in the columns of the format's template:
//
//                                 -----------info sent----------- -----------info rcvd-----------
//   QSO: freq  mo date       time call          rst exch   grid   call          rst exch   grid
//   QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ****** ****** ************* nnn ****** ******
//   QSO:   144 CW 1999-05-24 1234 SM5XYZ        599 001    JO89XI SM5ABC        579 012    JO89XI
//
// The band is right-aligned in its five columns, every other value
// left-aligned in its column, one blank between columns, no blanks at the
// end. Where a contact holds what such a line cannot carry:
// - every value is ASCII and without blanks, since a blank would split it
//   into two fields; a value longer than its column is kept whole and
//   pushes the rest of the line to the right (a call of 14 characters is
//   still that call, and the fields stay apart);
// - an empty value is written "-": no field of the line may be empty;
// - a contact whose date or time cannot be gets no line at all (there is
//   no moment to give it): the count line of the SOAPBOX names it;
// - a contact marked invalid (or without a call) is an X-QSO: line (in the
//   log, not counted), with "-" as the locator received when it was marked.
// The lines of all bands are merged in time order, as the readers of the
// format want them; contacts of the same minute keep band order, then log
// order.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/contest_id_picker.h"
#include "export/export_text.h"
#include "export/operator_field.h"
#include "export/overwrite_question.h"
#include "logbook/band_log.h"
#include "logbook/band_records.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/program_version.h"
#include "platform/dos_files.h"
#include "radio_data/contact_frequencies.h"
#include "reports/band_score.h"
#include "reports/log_details.h"
#include "screen/status_message.h"
#include "screen/text_helpers.h"

namespace exports {
namespace {

using screen::Trimmed;

// The band as the QSO lines name it, and as CATEGORY-BAND names it.
struct CabrilloBand {
  std::string_view QsoToken;
  std::string_view Category;
};
constexpr CabrilloBand CabrilloBands[core::BandCount + 1] = {
    {},
    {"50", "6M"},
    {"144", "2M"},
    {"432", "432"},
    {"1.2G", "1.2G"},
    {"2.3G", "2.3G"},
    {"3.4G", "3.4G"},
    {"5.7G", "5.7G"},
    {"10G", "10G"},
};

constexpr std::size_t AddressWidth = 45;
constexpr std::size_t AddressLineCount = 6;

// Column widths of the QSO line.
constexpr std::size_t BandColumn = 5;
constexpr std::size_t TimeColumn = 4;
constexpr std::size_t CallColumn = 13;
constexpr std::size_t ReportColumn = 3;
constexpr std::size_t SerialColumn = 6;
constexpr std::size_t LocatorColumn = 6;

// A value of a QSO line: ASCII, no blanks, "-" for nothing.
std::string Token(std::string_view text) {
  std::string token = AsciiText(WithoutBlanks(text));
  return token.empty() ? "-" : token;
}

std::string RightAligned(std::string_view value, std::size_t width) {
  std::string text;
  if (value.size() < width) text.assign(width - value.size(), ' ');
  return text + std::string(value);
}

// yyyy-mm-dd from the DDMMYY of a contact (years above 90 in the 1900s).
std::string CabrilloDate(std::string_view ddmmyy) {
  auto full = FullDate(ddmmyy);
  if (!full) return "0000-00-00";
  return full->substr(0, 4) + "-" + full->substr(4, 2) + "-" + full->substr(6, 2);
}

// Words of the text, each at most width characters (a longer word is cut).
std::vector<std::string> Words(std::string_view text, std::size_t width) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = std::min(text.find(' ', start), text.size());
    for (std::size_t piece = start; piece < end; piece += width) {
      words.emplace_back(text.substr(piece, std::min(width, end - piece)));
    }
    at = end;
  }
  return words;
}

// What the header says of the contacts.
struct LogSummary {
  int bandsWorked = 0;
  int lastBandWorked = 0;
  bool anyCw = false;
  bool anySsb = false;
  bool anyFm = false;
  int64_t claimedScore = 0;  // by the same rule as the EDI files
  reports::BandCounts counts;
};

std::string CategoryBand(const LogSummary& summary) {
  return summary.bandsWorked == 1 ? std::string(CabrilloBands[summary.lastBandWorked].Category) : "ALL";
}

// CW, SSB or FM when every counted contact is of that mode; MIXED
// otherwise (several modes, or no contact at all).
std::string CategoryMode(const LogSummary& summary) {
  int modes = (summary.anyCw ? 1 : 0) + (summary.anySsb ? 1 : 0) + (summary.anyFm ? 1 : 0);
  if (modes != 1) return "MIXED";
  return summary.anyCw ? "CW" : summary.anySsb ? "SSB" : "FM";
}

std::string_view ModeToken(ContactMode mode) {
  switch (mode) {
    case ContactMode::Ssb: return "PH";
    case ContactMode::Fm: return "FM";
    case ContactMode::Cw: break;
  }
  return "CW";
}

// A QSO line and the moment it is sorted by: YYYYMMDDHHMM.
struct TimedLine {
  std::string moment;
  std::string line;
};

std::string CategoryOperator() {
  return Trimmed(core::Category) == "MULTI-OP" ? "MULTI-OP" : "SINGLE-OP";
}

void AddLine(std::string& text, std::string_view line) {
  text += line;
  text += "\r\n";
}

// "TAG: value", left out when the value is empty.
void AddOptional(std::string& text, std::string_view tag, const std::string& value) {
  if (!value.empty()) AddLine(text, std::string(tag) + ": " + value);
}

// OPERATORS holds calls only; a name in the operator field is the NAME.
std::string HeaderText(const LogSummary& summary, std::string_view contestId) {
  OperatorField operators = SplitOperatorField(core::Operators);

  std::string text;
  AddLine(text, "START-OF-LOG: 3.0");
  AddLine(text, "CREATED-BY: zentclog " + std::string(core::PackageVersion));
  AddLine(text, "CONTEST: " + std::string(contestId));
  AddLine(text, "CALLSIGN: " + AsciiText(WithoutBlanks(core::OwnCall)));
  AddOptional(text, "GRID-LOCATOR", AsciiText(WithoutBlanks(core::OwnLocator)));
  AddLine(text, "CATEGORY-OPERATOR: " + CategoryOperator());
  AddLine(text, "CATEGORY-BAND: " + CategoryBand(summary));
  AddLine(text, "CATEGORY-MODE: " + CategoryMode(summary));
  AddLine(text, "CLAIMED-SCORE: " + std::to_string(summary.claimedScore));
  AddOptional(text, "OPERATORS", AsciiText(operators.CallsText()));
  AddOptional(text, "NAME", AsciiText(operators.Name));
  for (const std::string& line : CabrilloAddressLines(AsciiText(core::HomeAddress))) AddLine(text, "ADDRESS: " + line);
  AddLine(text, "SOAPBOX: " + reports::ClaimText(summary.claimedScore));
  AddLine(text, "SOAPBOX: " + reports::CountsText(summary.counts));
  return text;
}

}  // namespace

std::string CabrilloQsoLine(const core::QsoRecord& record, int band, reports::ContactClass contactClass) {
  return CabrilloQsoLine(record, band, contactClass, ContactModeOf(record, false));
}

std::string CabrilloQsoLine(const core::QsoRecord& record, int band, reports::ContactClass contactClass,
                            ContactMode mode) {
  bool invalid = contactClass == reports::ContactClass::Invalid;
  std::string line = invalid ? "X-QSO: " : "QSO: ";
  line += RightAligned(CabrilloBands[band].QsoToken, BandColumn) + " ";
  line += std::string(ModeToken(mode)) + " ";
  line += CabrilloDate(record.Date) + " ";
  line += screen::Padded(Token(record.Utc), TimeColumn) + " ";
  line += screen::Padded(Token(core::OwnCall), CallColumn) + " ";
  line += screen::Padded(Token(record.Rs), ReportColumn) + " ";
  line += screen::Padded(Token(core::SerialSentText(record)), SerialColumn) + " ";
  line += screen::Padded(Token(core::OwnLocator), LocatorColumn) + " ";
  line += screen::Padded(Token(record.Call), CallColumn) + " ";
  line += screen::Padded(Token(record.Rr), ReportColumn) + " ";
  line += screen::Padded(Token(record.Nrr), SerialColumn) + " ";
  line += record.Loc == core::InvalidLocatorMark ? "-" : Token(record.Loc);
  return line;
}

std::vector<std::string> CabrilloAddressLines(std::string_view address) {
  std::vector<std::string> lines;
  for (const std::string& word : Words(address, AddressWidth)) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= AddressWidth) {
      lines.back() += " " + word;
    } else {
      lines.push_back(word);
    }
  }
  if (lines.size() <= AddressLineCount) return lines;
  // Too many short lines: cut the text every 45 characters instead, which
  // always fits (the address holds at most 255).
  std::string text = Trimmed(address);
  lines.clear();
  for (std::size_t at = 0; at < text.size() && lines.size() < AddressLineCount; at += AddressWidth) {
    std::string piece = Trimmed(std::string_view(text).substr(at, AddressWidth));
    if (!piece.empty()) lines.push_back(piece);
  }
  return lines;
}

void ExportCabrillo() {
  const std::string name = core::ContestName.Str() + ".CBR";
  if (!ConfirmOverwrite(name)) return;
  reports::LogDetails details = reports::ReadLogDetails();
  std::optional<std::string> contestId = PickContestId(details.ContestId);
  if (!contestId) return;  // Esc: nothing written

  LogSummary summary;
  std::vector<TimedLine> timed;
  radio::ContactFrequencies frequencies = radio::ContactFrequencies::Read();
  for (int band = 1; band <= core::BandCount; ++band) {
    core::BandContacts contacts = core::BandContactsForLogs(band);
    const std::vector<core::QsoRecord>& records = contacts.records;
    reports::BandScore score = reports::ScoreBand(records, core::OwnLocator);
    std::vector<ContactMode> modes = ContactModesOf(band, contacts, frequencies);
    summary.claimedScore += score.ClaimedPoints;
    score.Counts.NameBand(CabrilloBands[band].QsoToken);
    summary.counts += score.Counts;
    bool worked = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
      reports::ContactClass contactClass = score.Contacts[i].Class;
      if (contactClass == reports::ContactClass::ImpossibleStamp) continue;
      std::string moment = FullDate(records[i].Date).value_or("") + records[i].Utc.Str();
      timed.push_back({std::move(moment), CabrilloQsoLine(records[i], band, contactClass, modes[i])});
      if (contactClass == reports::ContactClass::Invalid) continue;
      worked = true;
      if (modes[i] == ContactMode::Ssb) {
        summary.anySsb = true;
      } else if (modes[i] == ContactMode::Fm) {
        summary.anyFm = true;
      } else {
        summary.anyCw = true;
      }
    }
    if (worked) {
      ++summary.bandsWorked;
      summary.lastBandWorked = band;
    }
  }
  std::stable_sort(timed.begin(), timed.end(),
                   [](const TimedLine& a, const TimedLine& b) { return a.moment < b.moment; });
  std::string qsoLines;
  for (const TimedLine& entry : timed) AddLine(qsoLines, entry.line);

  std::string text = HeaderText(summary, *contestId) + qsoLines;
  AddLine(text, "END-OF-LOG:");
  auto file = platform::ReplacementFile::Create(name);
  file.Write(text);
  file.Commit();
  if (*contestId != details.ContestId) {
    details.ContestId = *contestId;  // kept for the next time, and for ADIF
    reports::WriteLogDetails(details);
  }
  screen::ShowStatusMessage(19, "Cabrillo ready -> " + core::ContestName.Str() + ".CBR !");
  screen::ShowStatusMessage(20, reports::ClaimNotice(summary.claimedScore));
}

}  // namespace exports
