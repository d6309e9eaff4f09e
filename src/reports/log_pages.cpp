// The numbered pages of the printable log: a header, LinesPerPage contacts
// and the page's points total, with a form feed between pages. A log that
// fills its last page exactly is followed by a page with only its header
// and a total of 0.
#include <cstdint>
#include <string>

#include "logbook/band_log.h"
#include "logbook/qso_record.h"
#include "platform/format.h"
#include "reports/band_score.h"
#include "reports/printable_log_text.h"
#include "reports/station_description.h"
#include "screen/text_helpers.h"

namespace reports {
namespace {

const std::string DashLine = "  " + std::string(68, '-');
constexpr int FirstLogPage = 2;  // the cover is page 1

void AppendPageHeader(PrintedText& text, int page) {
  text.Line();
  text.Line("   BAND : " + std::string(BandName(core::CurrentBand)) +
            "Hz               PAGE : " + std::to_string(page));
  text.EmptyLines(2);
  text.Line("   Nr    DATE     UTC MO    CALL          Rs  NRs Rr  NRr  LOC  POINTS");
  text.Line(DashLine);
}

void AppendPageTotal(PrintedText& text, int64_t total) {
  text.Line(DashLine);
  text.Line("                                                    This page :  " + platform::FormatInt(total, 5));
}

// Every field is padded to its column, so that the lines stay under the
// heading whatever was typed: a report of two characters ("57"), a serial
// of three or four digits, a short locator or none. The points are those
// the contact claims; a contact marked invalid, or without a call, is
// CANCELLED! and claims nothing.
std::string ContactLine(const core::QsoRecord& record, const ScoredContact& scored) {
  using screen::Padded;
  std::string line = " " + Padded(record.Nr, 4) + "  " + DateText(record.Date.View()) + "  " + Padded(record.Utc, 4) +
                     " " + Padded(record.Mode, 3) + "  " + Padded(record.Call, 14) + " " + Padded(record.Rs, 3) +
                     core::SerialSentText(record) + " " + Padded(record.Rr, 3) + " " + Padded(record.Nrr, 4) + " ";
  bool cancelled = record.Loc.View() == core::InvalidLocatorMark || scored.Class == ContactClass::Invalid;
  if (cancelled) return line + "CANCELLED!";
  return line + Padded(record.Loc, 6) + " " + platform::FormatInt(scored.Points, 5);
}

}  // namespace

void AppendLogPages(PrintedText& text, std::span<const core::QsoRecord> records, const BandScore& score) {
  int page = FirstLogPage;
  int64_t pageTotal = 0;  // a page of 70 contacts of 2000 km is more than 16 bits hold
  int linesPerPage = LinesPerPage > 0 ? LinesPerPage : 1;
  AppendPageHeader(text, page);
  if (records.empty()) return;  // an empty log: the header of page 2 alone
  int j = 0;
  for (const core::QsoRecord& record : records) {
    const ScoredContact& scored = score.Contacts[static_cast<std::size_t>(j)];
    ++j;
    text.Line(ContactLine(record, scored));
    pageTotal += scored.Points;
    if (j % linesPerPage == 0) {
      AppendPageTotal(text, pageTotal);
      pageTotal = 0;
      text.FormFeed();
      AppendPageHeader(text, ++page);
    }
  }
  AppendPageTotal(text, pageTotal);
}

}  // namespace reports
