#include "entry/band_switch.h"

#include "entry/log_lines.h"
#include "keyer/keying_outputs.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/totals.h"
#include "main_screen/main_screen.h"
#include "platform/dos_files.h"
#include "platform/text_output.h"
#include "refdata/call_loc_database.h"
#include "screen/failure_notice.h"
#include "screen/status_message.h"
#include "shared_station/multi_op.h"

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
    screen::ShowStatusMessage(20, "BAND NOT CHANGED - QSOs NOT STORED");
    return;
  }
  switching = true;
  CurrentBand = static_cast<uint8_t>(band);
  std::string name = BandLogFileName(band);
  bool fileThere = platform::FileExists(name);
  if (!fileThere) {
    fileThere = screen::RunFileJob("Not created", [&name](platform::FileWrites& writes) { writes.Open(name).Close(); });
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
