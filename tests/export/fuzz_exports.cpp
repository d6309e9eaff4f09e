// Every log for the contest manager written from any bytes as the 144 MHz
// band log: the files must keep their form whatever the records hold.
//   ADIF      plain ASCII, one <eor> for each whole record with a call and
//             a date and time that can be
//   EDI       [QSORecords;N] for the N whole records with a date and time
//             that can be, 15 fields a line
//   Cabrillo  plain ASCII, one QSO: or X-QSO: line for each of those, in
//             time order
//   printed log and report  no control byte but CR LF (and the form feed)
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "export/adif_export.h"
#include "export/cabrillo_export.h"
#include "export/edi_export.h"
#include "fuzz/working_directory.h"
#include "harness/must_write.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "logbook/totals.h"
#include "platform/dos_files.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "platform/notices.h"
#include "reports/band_score.h"
#include "reports/print_log.h"
#include "reports/report_file.h"
#include "reports/station_description.h"
#include "screen/window_stack.h"

namespace {

bool PlainAscii(const std::string& text) {
  for (unsigned char c : text) {
    if ((c < 32 || c > 126) && c != '\r' && c != '\n') return false;
  }
  return true;
}

// The printed files keep the code page's letters for the printer, but no
// control byte may break a line or a page.
bool NoControlBytes(const std::string& text) {
  for (unsigned char c : text) {
    if ((c < 32 || c == 127) && c != '\r' && c != '\n' && c != '\f') return false;
  }
  return true;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

void CheckEdi(const std::string& edi, std::size_t records) {
  fuzzing::Require(PlainAscii(edi));
  fuzzing::Require(edi.find("[QSORecords;" + std::to_string(records) + "]\r\n") != std::string::npos);
  std::istringstream lines(edi.substr(edi.find("[QSORecords;")));
  std::string line;
  std::getline(lines, line);
  for (std::size_t k = 0; k < records; ++k) {
    fuzzing::Require(static_cast<bool>(std::getline(lines, line)));
    fuzzing::Require(Count(line, ";") == 14);
  }
  fuzzing::Require(std::getline(lines, line) && line.starts_with("[END;"));
}

void CheckCabrillo(const std::string& cabrillo, std::size_t records) {
  fuzzing::Require(PlainAscii(cabrillo));
  fuzzing::Require(Count(cabrillo, "\nQSO: ") + Count(cabrillo, "\nX-QSO: ") == static_cast<int>(records));
  std::istringstream lines(cabrillo);
  std::string line, last;
  while (std::getline(lines, line)) {
    if (!line.starts_with("QSO:") && !line.starts_with("X-QSO:")) continue;
    std::istringstream fields(line);
    std::string field;
    int count = 0;
    while (fields >> field) ++count;
    fuzzing::Require(count == 13);  // "QSO:" and twelve fields
    std::string moment = line.substr(line.find(':') + 1, 30);
    moment = moment.substr(moment.find_first_not_of(' '));
    moment = moment.substr(moment.find(' ') + 1);  // from the mode on
    moment = moment.substr(moment.find(' ') + 1, 15);  // date and time
    fuzzing::Require(moment >= last);
    last = moment;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  using namespace core;
  static bool windows = (screen::InitWindowStack(), true);
  (void)windows;
  harness::MustWrite([](platform::FileWrites& writes) {
    for (auto name : {"TEST.ADI", "TEST.CBR", "TEST_144.EDI", "TEST.2M", "TEST.RE2", "TEST.LGD"}) writes.Erase(name);
  });
  directory.Write("TEST.144", data, size);
  ResetContestHeader();
  reports::ResetStationDescription();
  ContestName = "TEST";
  OwnCall = "SM5ABC";
  OwnLocator = "JO89XI";
  CurrentBand = 2;
  OperatingMode = 1;
  std::size_t records = size / sizeof(QsoRecord);
  std::vector<QsoRecord> read = ReadBandLogFile(2);
  reports::BandScore score = reports::ScoreBand(read, OwnLocator, 2);
  std::size_t placed = records - static_cast<std::size_t>(score.Counts.ImpossibleStamp);
  int adifRecords = 0;
  for (std::size_t i = 0; i < read.size(); ++i) adifRecords += exports::HasAdifRecord(read[i], score.Contacts[i].Class);
  try {
    harness::MustWrite(exports::ExportAdif);
    std::string adif = directory.Read("TEST.ADI");
    fuzzing::Require(PlainAscii(adif));
    fuzzing::Require(Count(adif, "<eor>\r\n") == adifRecords);
    fuzzing::Require(adif.find("<call:0>") == std::string::npos && adif.find("<mode:0>") == std::string::npos);

    harness::MustWrite(exports::ExportEdi);
    if (records > 0) CheckEdi(directory.Read("TEST_144.EDI"), placed);

    platform::PushText("7\r");  // CQ-VHF in the contest picker
    harness::MustWrite(exports::ExportCabrillo);
    fuzzing::Require(!platform::KeyPressed());
    CheckCabrillo(directory.Read("TEST.CBR"), placed);

    AllocateLog();
    ClearTotals();
    LoadBandLog();
    CurrentIndex = NextIndex;
    harness::MustWrite([&](platform::FileWrites& writes) { reports::WriteContestLogFile(writes); });
    fuzzing::Require(NoControlBytes(directory.Read("TEST.2M")));
    if (NextIndex > 1) {
      harness::MustWrite([&](platform::FileWrites& writes) { reports::WriteReport(writes); });
      fuzzing::Require(NoControlBytes(directory.Read("TEST.RE2")));
    }
  } catch (const platform::ProgramHalt&) {
    fuzzing::Require(false);  // nothing in these files may stop the program
  }
  platform::ResetNotices();
  return 0;
}
