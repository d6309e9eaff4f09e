#include "export/adif_export.h"

#include <string>
#include <string_view>

#include "contest/clock_texts.h"
#include "core/data/band_log.h"
#include "core/data/band_records.h"
#include "core/data/band_table.h"
#include "core/data/contest_header.h"
#include "core/data/program_version.h"
#include "core/main_screen.h"
#include "export/export_text.h"
#include "export/overwrite_question.h"
#include "platform/dos_files.h"

namespace exports {
namespace {

constexpr std::string_view LineEnd = "\r\n";
// A call is cut to this many characters before its blanks go.
constexpr std::size_t AdifCallWidth = 12;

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

// The own call in the header's free text: ASCII, and no "<" either, since
// a "<" there would open a field before <eoh> for every ADIF reader.
std::string HeaderCall() {
  std::string call = AsciiText(core::OwnCall);
  for (char& c : call) {
    if (c == '<') c = '?';
  }
  return call;
}

}  // namespace

std::string AdifHeaderLine() {
  return "Export from ZENTLOG ver " + std::string(core::ProgramVersion) + " *** " + HeaderCall() + " *** " +
         contest::ClockDateText() + " <eoh>" + std::string(LineEnd);
}

std::string AdifRecordText(const core::QsoRecord& record, int band) {
  const core::Band& bandEntry = core::BandTable[band];
  std::string_view call = record.Call.View().substr(0, AdifCallWidth);
  bool ssb = !record.Mode.Empty() && record.Mode.View().front() == 'S';

  std::string text;
  text.reserve(160);
  AppendField(text, "call", AsciiText(WithoutBlanks(call)));
  // A date that is not six digits gives an empty field: rearranging it
  // would make up a date.
  AppendField(text, "qso_date", FullDate(record.Date).value_or(""), "d");
  AppendField(text, "time_on", AsciiText(record.Utc));
  AppendField(text, "freq", ssb ? bandEntry.AdifFreqSsb : bandEntry.AdifFreqCw);
  text += LineEnd;
  AppendField(text, "mode", AsciiText(WithoutBlanks(record.Mode)));
  AppendField(text, "rst_sent", AsciiText(WithoutBlanks(record.Rs)));
  AppendField(text, "rst_rcvd", AsciiText(WithoutBlanks(record.Rr)));
  // A contact marked invalid has no locator to give.
  if (record.Loc != core::InvalidLocatorMark) AppendField(text, "gridsquare", AsciiText(record.Loc));
  text += "<eor>";
  text += LineEnd;
  text += LineEnd;
  return text;
}

void ExportAdif() {
  const std::string name = core::ContestName.Str() + ".ADI";
  if (!ConfirmOverwrite(name)) return;

  // The whole file is built in memory and written in one go; the old file
  // is replaced only when the new one is complete.
  std::string text = AdifHeaderLine();
  for (int band = 1; band <= core::BandCount; ++band) {
    for (const core::QsoRecord& record : core::BandRecordsForLogs(band)) text += AdifRecordText(record, band);
  }
  auto file = platform::ReplacementFile::Create(name);
  file.Write(text);
  file.Commit();
  core::ShowStatusMessage(19, "Conversion ready -> " + core::ContestName.Str() + ".ADI !");
}

}  // namespace exports
