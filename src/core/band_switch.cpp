#include "core/band_switch.h"

#include "core/data/band_log.h"
#include "core/data/contest_header.h"
#include "core/data/totals.h"
#include "core/log_lines.h"
#include "core/main_screen.h"
#include "core/multi_op.h"
#include "keyer/keying_outputs.h"
#include "platform/dos_files.h"
#include "platform/text_output.h"
#include "refdata/call_loc_database.h"

namespace core {

void ResetWorkedSquares() {
  ClearTotals();
  refdata::ClearDbMatches();
}

void SwitchBand(int band) {
  keyer::AbortSend();
  CurrentBand = static_cast<uint8_t>(band);
  std::string name = BandLogFileName(band);
  if (!platform::FileExists(name)) {
    platform::RecordFile::Open(name, platform::RecordFile::Mode::ReadWriteCreate).Close();
  }
  AllocateLog();
  ResetWorkedSquares();
  LoadBandLog();
  ShowStatistics();
  platform::ClrScr();
  ShowRecentContacts();
  StationBandChanged();
}

}  // namespace core
