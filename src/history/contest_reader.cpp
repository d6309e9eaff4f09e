#include "history/contest_reader.h"

#include <cstring>
#include <vector>

#include "history/band_names.h"
#include "history/text_fields.h"
#include "logbook/band_table.h"
#include "logbook/qso_record.h"
#include "platform/host_files.h"

namespace history {
namespace {

struct BandLogBytes {
  int band;
  std::string bytes;
};

// The record's DDMMYY and HHMM as YYYYMMDDHHMM.
int64_t RecordTime(const core::QsoRecord& record) {
  std::string_view date = record.Date.View();
  if (date.size() != 6) return 0;
  std::string yymmdd = std::string(date.substr(4, 2)) + std::string(date.substr(2, 2)) + std::string(date.substr(0, 2));
  return ContactTimeShortYear(yymmdd, record.Utc.View());
}

}  // namespace

bool ReadContest(const std::string& parameterFilePath, ContactSink& sink, std::string& description) {
  std::string fileName = platform::HostFileName(parameterFilePath);
  std::string stem = fileName.substr(0, fileName.rfind('.'));
  std::vector<BandLogBytes> logs;
  std::string bandNames;
  for (int band = 1; band <= core::BandCount; ++band) {
    std::string logName = stem + "." + std::string(core::BandTable[band].Label);
    std::string path = platform::FindBesideHostFile(parameterFilePath, logName);
    if (path.empty()) continue;
    BandLogBytes log{band, {}};
    std::string error;
    if (!platform::ReadHostFile(path, log.bytes, error)) {
      description = "its band log " + platform::HostFileName(path) + " cannot be read (" + error + ")";
      return false;
    }
    bandNames += (bandNames.empty() ? "" : ", ") + std::string(core::BandTable[band].Label);
    logs.push_back(std::move(log));
  }

  for (const BandLogBytes& log : logs) {
    std::size_t records = log.bytes.size() / sizeof(core::QsoRecord);
    for (std::size_t i = 0; i < records; ++i) {
      core::QsoRecord record;
      std::memcpy(&record, log.bytes.data() + i * sizeof record, sizeof record);
      core::ClampLengths(record);
      FoundContact contact;
      contact.call = record.Call.View();
      contact.locator = record.Loc.View();
      contact.bands = BandBit(log.band);
      contact.time = RecordTime(record);
      sink.Contact(contact);
    }
    if (log.bytes.size() % sizeof(core::QsoRecord) != 0) sink.BadLine();
  }
  description = "contest " + stem + (bandNames.empty() ? " (no band logs)" : " (" + bandNames + ")");
  return true;
}

}  // namespace history
