/*
 * Both key handlers check that their service was started, let the window run, and pass its
 * optional pick to AfterWindow. That puts the log window and cursor back whatever the outcome, and
 * only then fills the entry line. FieldResult carries the outcome: Redisplay by default, Restart
 * once a pick was taken.
 */
#include "entry/net_picks.h"

#include <string>

#include "chat/chat_client.h"
#include "cluster/cluster_client.h"
#include "commands/command.h"
#include "entry/band_switch.h"
#include "entry/entry_state.h"
#include "entry/log_browsing.h"
#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/call_sign.h"
#include "net_windows/band_map.h"
#include "net_windows/chat_window.h"
#include "platform/notices.h"
#include "radio/radio.h"
#include "radio/rig_control.h"
#include "radio_data/band_plan.h"
#include "screen/main_layout.h"
#include "screen/text_helpers.h"

namespace core {
namespace {

void PutIntoEntryLine(const net_windows::PickedStation& picked) {
  // Checked where it came in; once more here, where a command word would run.
  if (!IsCallSign(picked.call) || commands::IsCommand(picked.call)) return;
  // Band 0 in a pick leaves the log on its current band.
  if (picked.band != 0 && picked.band != CurrentBand) {
    int before = CurrentBand;
    SwitchBand(picked.band);
    radio::LoggerChangedBand(picked.band, before);
    if (CurrentBand != picked.band) return;  // refused, and said why
  }
  // Done after the band change, because index and record belong to the current band's log. Without
  // the scroll a logged contact browsed to would be overwritten.
  if (!EntryIsNewContact()) ScrollToEnd();
  QsoRecord& contact = Record(CurrentIndex);
  contact.Call = picked.call;
  // Anything but a full locator empties the field, so no earlier locator stays beside the new
  // call.
  contact.Loc = locator::IsFullLocator(picked.locator) ? std::string_view(picked.locator) : std::string_view();
  if (picked.hz != 0 && radio::HasRig() && !radio::TuneRigTo(picked.band, picked.hz)) {
    platform::PostNotice("Rig not tuned to " + radio::MegahertzText(picked.hz) + " MHz: it is not connected");
  }
  FieldResult = result::Restart;
}

void AfterWindow(const std::optional<net_windows::PickedStation>& picked) {
  screen::MakeLogWindowCurrent();
  RestoreEntryCursorShape();
  FieldResult = result::Redisplay;
  if (picked) PutIntoEntryLine(*picked);
}

}  // namespace

void ChatWindowKey(FieldKind, uint8_t) {
  if (!chat::Started()) {
    platform::PostNotice("No chat: start zentclog with --chat and --chat-auth=FILE");
    return;
  }
  AfterWindow(net_windows::OpenChatWindow());
}

void BandMapKey(FieldKind, uint8_t) {
  if (!cluster::Started()) {
    platform::PostNotice("No DX cluster: start zentclog with --cluster=HOST:PORT");
    return;
  }
  AfterWindow(net_windows::OpenBandMap());
}

}  // namespace core
