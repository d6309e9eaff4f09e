#include "core/band_switch.h"

#include "core/data/band_log.h"
#include "core/data/band_table.h"
#include "core/data/contest_header.h"
#include "core/data/totals.h"
#include "core/log_lines.h"
#include "core/main_screen.h"
#include "core/multi_op.h"
#include "keyer/keying_outputs.h"
#include "platform/dos_files.h"
#include "platform/text_output.h"
#include "refdata/call_loc_database.h"
#include "screen/failure_notice.h"

namespace core {

void ResetWorkedSquares() {
  ClearTotals();
  refdata::ClearDbMatches();
}

namespace {
bool switching = false;
}  // namespace

bool BandSwitchUnderway() { return switching; }

void SwitchBand(int band) {
  keyer::AbortSend();
  if (!StoreWaitingContacts()) {
    ShowStatusMessage(20, "BAND NOT CHANGED - QSOs NOT STORED");
    return;
  }
  switching = true;
  CurrentBand = static_cast<uint8_t>(band);
  std::string name = BandLogFileName(band);
  bool fileThere = platform::FileExists(name);
  if (!fileThere) {
    fileThere = screen::RunFileJob("Not created", [&name] {
      platform::RecordFile::Open(name, platform::RecordFile::Mode::ReadWriteCreate).Close();
    });
  }
  AllocateLog();
  ResetWorkedSquares();
  if (fileThere) {
    LoadBandLog();
  } else {
    Record(1).Rs = DefaultReport[OperatingMode];
    Record(1).Rr = DefaultReport[OperatingMode];
  }
  ShowStatistics();
  platform::ClrScr();
  ShowRecentContacts();
  switching = false;
  StationBandChanged();
}

}  // namespace core
