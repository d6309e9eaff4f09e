#include "export/cabrillo_export.h"

// The header says the contest's claim by its rules and how it was computed;
// the QSO lines (cabrillo_qso_line.h) are those of the rules' template. A
// contact whose date or time cannot be gets no line at all (there is no
// moment to give it): the count line of the SOAPBOX names it. The lines of
// all bands are merged in time order, as the readers of the format want
// them; contacts of the same minute keep band order, then log order.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/cabrillo_qso_line.h"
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
#include "rules/chosen_rules.h"
#include "rules/contest_score.h"
#include "screen/status_message.h"
#include "screen/text_helpers.h"

namespace exports {
namespace {

using screen::Trimmed;

constexpr std::size_t AddressWidth = 45;
constexpr std::size_t AddressLineCount = 6;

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
  std::vector<rules::ScoredBand> bands;  // the bands with contacts, as the rules score them
  int64_t claimedScore = 0;              // by the contest's rules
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
  AddLine(text, "SOAPBOX: " + rules::ClaimText(rules::Current(), summary.bands));
  AddLine(text, "SOAPBOX: " + reports::CountsText(summary.counts));
  return text;
}

}  // namespace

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

void ExportCabrillo(platform::FileWrites& writes) {
  const std::string name = core::ContestName.Str() + ".CBR";
  if (!ConfirmOverwrite(name)) return;
  reports::LogDetails details = reports::ReadLogDetails();
  // The identifier of the contest's rules, unless the operator picked another.
  std::optional<std::string> contestId = PickContestId(reports::ContestIdOf(details));
  if (!contestId) return;  // Esc: nothing written

  LogSummary summary;
  std::vector<TimedLine> timed;
  radio::ContactFrequencies frequencies = radio::ContactFrequencies::Read();
  rules::MultiplierSet contest;  // in band order, for multipliers counted once in the contest
  for (int band = 1; band <= core::BandCount; ++band) {
    core::BandContacts contacts = core::BandContactsForLogs(band);
    const std::vector<core::QsoRecord>& records = contacts.records;
    reports::BandScore score = reports::ScoreBand(records, core::OwnLocator, band, rules::Current(), &contest);
    std::vector<ContactMode> modes = ContactModesOf(band, contacts, frequencies);
    if (!records.empty()) summary.bands.push_back(score.Scored());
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
  summary.claimedScore = rules::ClaimOf(rules::Current(), summary.bands).Score;
  std::stable_sort(timed.begin(), timed.end(),
                   [](const TimedLine& a, const TimedLine& b) { return a.moment < b.moment; });
  std::string qsoLines;
  for (const TimedLine& entry : timed) AddLine(qsoLines, entry.line);

  std::string text = HeaderText(summary, *contestId) + qsoLines;
  AddLine(text, "END-OF-LOG:");
  auto file = writes.Replace(name);
  file.Write(text);
  file.Commit();
  if (reports::KeepPickedContestId(details, *contestId)) reports::WriteLogDetails(writes, details);
  screen::ShowStatusMessage(19, "Cabrillo ready -> " + core::ContestName.Str() + ".CBR !");
  screen::ShowStatusMessage(20, reports::ClaimNotice(summary.claimedScore));
}

}  // namespace exports
