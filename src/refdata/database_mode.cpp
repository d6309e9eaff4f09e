#include <string_view>

#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "platform/text_output.h"
#include "refdata/call_loc_database.h"
#include "screen/failure_notice.h"
#include "screen/main_layout.h"

namespace refdata {
namespace {

// The mode on the status panel, in the DBASE/CHK line.
void ShowDatabaseMode(std::string_view text) {
  screen::MakeStatusPanelCurrent();
  platform::GotoXY(46, 7);
  platform::Write(text);
  screen::MakeLogWindowCurrent();
}

// Additions made in mode AU would be lost by a release or a reload.
bool SaveIfChanged() {
  if (!DbChanged) return true;
  if (!screen::RunFileJob("DBASE not changed", SaveDatabase)) return false;
  DbChanged = false;
  return true;
}

}  // namespace

bool ApplyDatabaseMode() {
  if (!platform::FileExists(CallLocFileName)) return true;
  if (!SaveIfChanged()) {
    screen::MakeLogWindowCurrent();
    return false;
  }
  switch (core::DatabaseMode) {
    case core::DatabaseOff:
      if (DbLoaded) ReleaseDatabase();
      ShowDatabaseMode("OFF");
      break;
    case core::DatabaseOn:
      LoadDatabase();
      ShowDatabaseMode("ON ");
      break;
    default:
      LoadDatabase();
      ShowDatabaseMode("AU ");
      break;
  }
  return true;
}

}  // namespace refdata
