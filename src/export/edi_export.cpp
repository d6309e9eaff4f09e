#include "export/edi_export.h"

#include <string>
#include <vector>

#include "export/overwrite_question.h"
#include "logbook/band_log.h"
#include "logbook/band_records.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "reports/band_score.h"
#include "rules/chosen_rules.h"
#include "rules/rules.h"
#include "screen/status_message.h"

namespace exports {
namespace {

constexpr int NoticeRow = 19;
constexpr int ClaimRow = 20;

struct EdiBandLog {
  int band = 0;
  std::vector<core::QsoRecord> records;
  std::vector<ContactMode> modes;
};

// The bands whose log file holds at least one whole record, in band order.
std::vector<EdiBandLog> BandsWithContacts() {
  std::vector<EdiBandLog> logs;
  radio::ContactFrequencies frequencies = radio::ContactFrequencies::Read();
  for (int band = 1; band <= core::BandCount; ++band) {
    core::BandContacts contacts = core::BandContactsForLogs(band);
    if (contacts.records.empty()) continue;
    std::vector<ContactMode> modes = ContactModesOf(band, contacts, frequencies);
    logs.push_back({band, std::move(contacts.records), std::move(modes)});
  }
  return logs;
}

}  // namespace

void ExportEdi(platform::FileWrites& writes) {
  std::vector<EdiBandLog> logs = BandsWithContacts();
  if (logs.empty()) {
    screen::ShowStatusMessage(NoticeRow, "No QSO logged - nothing to do!");
    return;
  }
  std::vector<std::string> names;
  for (const EdiBandLog& log : logs) names.push_back(EdiFileName(log.band));
  // One question for all the files; anything but Y or y keeps every one.
  if (!ConfirmOverwrite(names)) return;

  // Each file is built whole in memory and replaces the old one only when
  // it is complete on the disk.
  reports::LogDetails details = reports::ReadLogDetails();
  int64_t claimed = 0;
  for (const EdiBandLog& log : logs) {
    reports::BandScore score = reports::ScoreBand(log.records, core::OwnLocator, log.band, rules::DefaultRules());
    auto file = writes.Replace(EdiFileName(log.band));
    file.Write(EdiFileText(log.band, log.records, score, details.Bands[log.band], log.modes));
    file.Commit();
    claimed += score.ClaimedPoints;
  }
  screen::ShowStatusMessage(NoticeRow, "EDI ready -> " + core::ContestName.Str() + "_*.EDI !");
  screen::ShowStatusMessage(ClaimRow, reports::ClaimNotice(claimed, rules::DefaultRules()));
}

}  // namespace exports
