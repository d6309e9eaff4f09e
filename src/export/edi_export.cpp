#include "export/edi_export.h"

#include <string>
#include <vector>

#include "core/data/band_log.h"
#include "core/data/band_records.h"
#include "core/data/band_table.h"
#include "core/data/contest_header.h"
#include "core/main_screen.h"
#include "export/overwrite_question.h"
#include "platform/dos_files.h"

namespace exports {
namespace {

constexpr int NoticeRow = 19;

struct EdiBandLog {
  int band = 0;
  std::vector<core::QsoRecord> records;
};

// The bands whose log file holds at least one whole record, in band order.
std::vector<EdiBandLog> BandsWithContacts() {
  std::vector<EdiBandLog> logs;
  for (int band = 1; band <= core::BandCount; ++band) {
    std::vector<core::QsoRecord> records = core::BandRecordsForLogs(band);
    if (!records.empty()) logs.push_back({band, std::move(records)});
  }
  return logs;
}

// One question for all the files: it names the first one that exists.
// Anything but Y or y keeps every old file.
bool ConfirmEdiOverwrite(const std::vector<EdiBandLog>& logs) {
  for (const EdiBandLog& log : logs) {
    std::string name = EdiFileName(log.band);
    if (platform::FileExists(name)) return ConfirmOverwrite(name);
  }
  return true;
}

}  // namespace

void ExportEdi() {
  std::vector<EdiBandLog> logs = BandsWithContacts();
  if (logs.empty()) {
    core::ShowStatusMessage(NoticeRow, "No QSO logged - nothing to do!");
    return;
  }
  if (!ConfirmEdiOverwrite(logs)) return;

  // Each file is built whole in memory and replaces the old one only when
  // it is complete on the disk.
  for (const EdiBandLog& log : logs) {
    auto file = platform::ReplacementFile::Create(EdiFileName(log.band));
    file.Write(EdiFileText(log.band, log.records));
    file.Commit();
  }
  core::ShowStatusMessage(NoticeRow, "EDI ready -> " + core::ContestName.Str() + "_*.EDI !");
}

}  // namespace exports
