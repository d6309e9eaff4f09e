/*
 * Collects, once at construction, the bands each call was worked on: the current band from the
 * records in memory, the other bands from their log files, and the contacts of other positions for
 * each band. Calls are reduced to a compare key both when added and when looked up.
 */
#include "net_windows/worked_bands.h"

#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/call_compare_key.h"
#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "platform/file_writes.h"
#include "platform/halt.h"
#include "platform/record_file.h"
#include "shared_station/multi_op.h"

namespace net_windows {

WorkedBands::WorkedBands() {
  for (int j = 1; j < core::NextIndex; ++j) Add(core::Record(j).Call.View(), core::CurrentBand);
  for (int band = 1; band <= core::BandCount; ++band) {
    for (const shared_station::RemoteContact* contact : core::OtherPositionsContacts(band)) {
      Add(contact->record.Call.View(), band);
    }
    if (band == core::CurrentBand) continue;
    std::string name = core::BandLogFileName(band);
    if (!platform::FileExists(name)) continue;
    (void)platform::TryFileOperation([&](platform::FileWrites&) {
      auto file = platform::RecordFile::Open(name);
      core::QsoRecord record;
      // A short read ends the loop, so an incomplete last record is left out.
      while (file.Read(&record, sizeof record) == sizeof record) {
        // Lengths read from disk are bounded before the call is viewed.
        core::ClampLengths(record);
        Add(record.Call.View(), band);
      }
      file.Close();
    });
  }
}

void WorkedBands::Add(std::string_view call, int band) {
  if (call.empty()) return;
  // Band 1 is bit 0, so band 3 sets the value 4; a byte has room for eight bands.
  bands_[std::string(core::CallCompareKeyOf(call).View())] |= static_cast<uint8_t>(1u << (band - 1));
}

uint8_t WorkedBands::Of(std::string_view call) const {
  auto found = bands_.find(std::string(core::CallCompareKeyOf(call).View()));
  return found == bands_.end() ? 0 : found->second;
}

std::string WorkedText(uint8_t bands, int currentBand) {
  // The first cell is the mark for the current band, which is then left out of the labels.
  std::string text = WorkedBands::Has(bands, currentBand) ? "*" : " ";
  for (int band = 1; band <= core::BandCount; ++band) {
    if (band == currentBand || !WorkedBands::Has(bands, band)) continue;
    text += ' ';
    text += core::BandTable[band].Label;
  }
  return text;
}

}  // namespace net_windows
