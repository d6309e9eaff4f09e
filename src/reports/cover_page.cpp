// Page 1 of the printable log: the contest manager's block, then the
// participant's summary sheet with the station, the claimed score and the
// declaration with today's date.
#include <string>

#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "logbook/program_version.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "refdata/country_table.h"
#include "reports/band_score.h"
#include "reports/printable_log_text.h"
#include "reports/station_description.h"
#include "screen/text_helpers.h"

namespace reports {
namespace {

const std::string DashLine = "   " + std::string(68, '-');
// The station texts get one blank more than their longest value.
constexpr std::size_t StationColumn = 36;

void AppendManagerBlock(PrintedText& text) {
  text.EmptyLines(4);
  text.Line("        " + core::ContestTitle.Str());
  text.Line(DashLine);
  text.Line("        CONTEST MANAGER");
  text.EmptyLines(2);
  text.Line("    Call sign...................        Locator........................");
  text.Line();
  text.Line("    Section  ...................        Claimed score..................");
  text.Line();
  text.Line("    Number of contacts...............   Correction.....................");
  text.Line();
  text.Line("                                        Final score....................");
  text.Line();
  text.Line(DashLine);
  text.EmptyLines(4);
}

void AppendParticipant(PrintedText& text, std::span<const core::QsoRecord> records) {
  std::string band(BandName(core::CurrentBand));
  text.Line("   CONTEST PARTICIPANT");
  text.Line();
  int last = static_cast<int>(records.size());
  text.Line("   Contest date: " + ContactDateText(records, 1) + " til " + ContactDateText(records, last) +
            "   Call sign used: " + core::OwnCall.Str());
  text.Line("   Locator: " + core::OwnLocator.Str());
  text.Line();
  text.Line("   Location of station: ");
  text.Line("   Portable:  " + core::PortableAddress.Str());
  text.Line();
  text.Line("   Section:  " + core::Category.Str());
  text.Line();
  text.Line("   Band:     " + band + "Hz");
  text.Line();
  text.Line("   Name first operator: " + core::Operators.Str() + "     Call sign:");
  text.Line();
  text.Line("   Adress: " + core::HomeAddress.Str());
  text.Line();
  text.Line("   Other operators:");
  text.Line();
}

void AppendStation(PrintedText& text) {
  text.Line("   Station");
  text.Line("  =========");
  text.Line("   TX         : " + screen::Padded(TxDescription, StationColumn) + "  Power: " + TxPower.Str() + " W");
  text.Line("   RX         : " + screen::Padded(RxDescription, StationColumn));
  text.Line("   Antenna(s) : " + screen::Padded(AntennaDescription, StationColumn) + "  Height: " + AntennaAsl.Str() +
            " m (asl)");
  text.Line("   Software   : ZENTLOG " + std::string(core::ProgramVersion));
  text.Line();
}

// The score claimed is the one the Cabrillo file claims, by the contest's
// rules (the whole contest's where the rules combine the bands); the lines
// under the summary say how it was computed, and what the contacts are.
void AppendSummary(PrintedText& text, const PrintedLog& log, const BandScore& score) {
  PrintoutClaim claim = ClaimOfPrintout(score, log.Records);
  text.Line("   Claimed score: " + platform::FormatInt(claim.Score, 7) +
            "            Best DX  : " + platform::FormatInt(score.BestDxKm()) + " km");
  text.Line("   Numbers of Contacts: " + platform::FormatInt(static_cast<int64_t>(log.Records.size()), 4) +
            "         Countries: " + platform::FormatInt(refdata::CountriesWorked.Number, 2) +
            "   LOC SQR: " + platform::FormatInt(log.BandTotals->SquaresWorked));
  for (const std::string& line : claim.Lines) text.Line("   " + line);
  text.Line("   " + CountsText(score.Counts));
  text.EmptyLines(1);
}

void AppendDeclaration(PrintedText& text) {
  platform::DateTime today = platform::ProgramDateTime();
  text.Line("   Declaration:");
  text.Line();
  text.Line("   I  herby  certify  that  this  station  was  operated within the rules");
  text.Line("   and  spirit of the contest  and within  the terms of the license.");
  text.EmptyLines(2);
  text.Line("   Date: " + std::to_string(today.day) + "-" + std::to_string(today.month) + "-" +
            std::to_string(today.year) + "       Signature (first operator) .......................");
  text.FormFeed();
}

}  // namespace

void AppendCoverPage(PrintedText& text, const PrintedLog& log, const BandScore& score) {
  AppendManagerBlock(text);
  AppendParticipant(text, log.Records);
  AppendStation(text);
  AppendSummary(text, log, score);
  AppendDeclaration(text);
}

}  // namespace reports
