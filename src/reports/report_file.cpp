// NAME.RE<band digit>: the band's contest in one page of text for the
// contest manager: station, totals, squares with their contacts, countries
// and the ten longest contacts.
#include "reports/report_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/program_version.h"
#include "logbook/qso_record.h"
#include "logbook/totals.h"
#include "platform/format.h"
#include "refdata/country_table.h"
#include "reports/band_score.h"
#include "reports/print_texts.h"
#include "reports/report_top_ten.h"
#include "reports/station_description.h"

namespace reports {
namespace {

constexpr int SquaresPerLine = 6;
constexpr int CountriesPerLine = 5;
// The active time counts slow ticks: 65535 an hour, 1094 a minute.
constexpr int32_t TicksPerHour = 65535, TicksPerMinute = 1094;

struct ModeCounts {
  int32_t cw = 0, ssb = 0;
};

// The contacts of the report: every logged one not marked invalid and not
// without a call.
ModeCounts CountContacts(std::span<const core::QsoRecord> records) {
  ModeCounts counts;
  for (const core::QsoRecord& record : records) {
    if (record.Loc.View() == core::InvalidLocatorMark || record.Call.Empty()) continue;
    if (core::RecordMode(record) == core::ModeSsb) {
      ++counts.ssb;
    } else {
      ++counts.cw;
    }
  }
  return counts;
}

// Each worked square's count afresh from the whole log: every contact
// whose locator begins with the square (a contact without a call is none).
void RefreshSquareCounts(const PrintedLog& log) {
  core::Totals& totals = *log.BandTotals;
  std::unordered_map<std::string_view, core::WorkedSquare*> squares;
  for (core::WorkedSquare& square : totals.WorkedSquares) {
    square.Count = 0;
    squares.emplace(square.Square.View(), &square);
  }
  for (const core::QsoRecord& record : log.Records) {
    if (record.Call.Empty()) continue;
    auto found = squares.find(record.Loc.View().substr(0, 4));
    if (found != squares.end()) ++found->second->Count;
  }
}

std::string FrequencyText() {
  if (core::CurrentBand == 8) return "10368";
  return std::string(core::BandTable[core::CurrentBand].DisplayText);
}

std::string TwoDigits(int32_t value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

// Hours and minutes of active time, two digits each (hours of 100 and more
// take three).
std::string WorkedTimeText() {
  int32_t ticks = core::ActiveTime();
  if (ticks < 0) ticks = 0;
  return TwoDigits(ticks / TicksPerHour) + ":" + TwoDigits(ticks % TicksPerHour / TicksPerMinute);
}

std::string Rule(char character, int count) { return "    " + std::string(static_cast<std::size_t>(count), character); }

void AppendHeader(PrintedText& text, const PrintedLog& log, const ModeCounts& counts, const PrintoutClaim& claim) {
  int last = static_cast<int>(log.Records.size());
  text.Line("    C O N T E S T   -    " + core::ContestTitle.Str());
  text.Line("    CONTEST DATE    -    " + ContactDateText(log.Records, 1) + " -> " +
            ContactDateText(log.Records, last));
  text.Line("    CALL            -    " + core::OwnCall.Str());
  text.Line("    LOCATOR         -    " + core::OwnLocator.Str());
  text.Line("    BAND            -    " + FrequencyText() + " MHz");
  text.Line("    OPERATOR(s)     -    " + core::Operators.Str());
  text.Line("    HOME ADR        -    " + core::HomeAddress.Str());
  text.Line("    PORTABLE ADRESS -    " + core::PortableAddress.Str());
  text.Line("    ASL             -    " + AntennaAsl.Str() + " m");
  text.Line("    CLASS           -    " + core::Category.Str());
  text.Line("    TOTAL QSO       -    " + std::to_string(counts.cw + counts.ssb));
  text.Line("    TOTAT SCORE     -    " + std::to_string(claim.Score));
  text.Line(Rule('-', 72));
}

// The score is the claim of the contest's rules, as the Cabrillo file's;
// the best distance and the average are the km of the contacts the claim
// counts; the squares are every square worked.
void AppendTotals(PrintedText& text, const PrintedLog& log, const ModeCounts& counts, const BandScore& score,
                  const PrintoutClaim& claim) {
  const core::Totals& totals = *log.BandTotals;
  int64_t km = 0;
  for (const ScoredContact& contact : score.Contacts) km += contact.Km;
  // The average runs over every logged contact, invalid ones included.
  double perContact = static_cast<double>(km) / static_cast<double>(log.Records.size());
  text.Line("    CW(Qso)    - " + platform::FormatInt(counts.cw, 4) + "         SSB(Qso)  - " +
            platform::FormatInt(counts.ssb, 4));
  text.Line("    WKD(Loc)   - " + platform::FormatInt(totals.SquaresWorked, 4) + "         ODX (km)  -  " +
            platform::FormatInt(score.BestDxKm(), 4));
  text.Line("    km/QSO     - " + platform::FormatFixed(perContact, 7, 1) + "      WKD TIME  -  " + WorkedTimeText());
  if (refdata::CountriesWorked.Number > 0) {
    text.Line("    COUNTRIES  - " + platform::FormatInt(refdata::CountriesWorked.Number, 4));
  }
  // What the counts above count, and the rule of the claim.
  text.Line("    " + CountsText(score.Counts));
  for (const std::string& line : claim.Lines) text.Line("    " + line);
  text.Line(Rule('-', 72));
}

void AppendStation(PrintedText& text) {
  text.Line("    TX     :  " + TxDescription.Str() + "  " + TxPower.Str() + " W OUTP.");
  text.Line("    RX     :  " + RxDescription.Str());
  text.Line("    ANT    :  " + AntennaDescription.Str());
  text.Line("    SOFT   :  ZENTLOG ver " + std::string(core::ProgramVersion));
  text.Line(Rule('=', 72));
  text.Line();
}

// Items "JO65 =   3; " six to a line, each line from four blanks; the line
// after a full one is begun before it is known whether an item follows.
void AppendSquares(PrintedText& text, const core::Totals& totals) {
  text.Line("    LOCATORS WKD :");
  text.Line("    --------------");
  std::string line = "    ";
  int s = 0;
  for (const core::WorkedSquare& square : totals.WorkedSquares) {
    ++s;
    line += square.Square.Str() + " = " + platform::FormatInt(square.Count, 3) + "; ";
    if (s % SquaresPerLine == 0) {
      text.Line(line);
      line = "    ";
    }
  }
  text.Line(line);
  text.Line();
}

void AppendCountries(PrintedText& text) {
  const refdata::CountriesWorkedList& countries = refdata::CountriesWorked;
  if (countries.Number == 0) return;
  text.Line("    COUNTRIES WKD :");
  text.Line("    --------------");
  std::string line = "    ";
  for (int c = 1; c <= countries.Number; ++c) {
    line += countries.Items[c].Code.Str() + " - " + platform::FormatInt(countries.Items[c].Count, 3) + ";   ";
    if (c % CountriesPerLine == 0) {
      text.Line(line);
      line = "    ";
    }
  }
  text.Line(line);
  text.Line();
}

}  // namespace

void WriteReport(platform::FileWrites& writes, const PrintedLog& log) {
  if (log.Records.empty()) return;  // nothing to report on an empty band
  RefreshSquareCounts(log);
  ModeCounts counts = CountContacts(log.Records);
  BandScore score = ScoreBand(log.Records, core::OwnLocator, core::CurrentBand);
  PrintoutClaim claim = ClaimOfPrintout(score, log.Records);

  PrintedText text;
  AppendHeader(text, log, counts, claim);
  AppendTotals(text, log, counts, score, claim);
  AppendStation(text);
  AppendSquares(text, *log.BandTotals);
  AppendCountries(text);
  text.Line("    TOP_10 by DISTANCE :");
  text.Line("    ---------------------");
  AppendTopTen(text, log.Records, score);
  text.Line(Rule('=', 71));
  WriteTextFile(writes, core::ContestName.Str() + ".RE" + std::to_string(core::CurrentBand), text);
}

void WriteReport(platform::FileWrites& writes) { WriteReport(writes, LogInMemory()); }

}  // namespace reports
