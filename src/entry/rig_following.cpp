#include "entry/rig_following.h"

#include <string>

#include "entry/band_switch.h"
#include "entry/entry_commands.h"
#include "entry/entry_state.h"
#include "entry/notices_line.h"
#include "locator/geometry.h"
#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/notices.h"
#include "radio/antenna.h"
#include "radio/rig_follow.h"
#include "refdata/call_loc_database.h"
#include "screen/window_stack.h"

namespace core {
namespace {

bool SafeMoment(bool inCallField) {
  return inCallField && EntryIsNewContact() && Record(CurrentIndex).Call.Empty() && screen::OpenWindowCount() == 0;
}

// The locator the entry line gets when the call field is left.
std::string DatabaseLocator(std::string_view call) {
  if (!(DatabaseMode == DatabaseAu || DatabaseMode == DatabaseOn)) return {};
  return refdata::NewestLocatorOf(call);
}

}  // namespace

std::optional<uint8_t> FollowTheRig(bool inCallField) {
  std::optional<radio::FollowRequest> request = radio::PendingFollow();
  std::optional<uint8_t> fieldResult;
  if (request && SafeMoment(inCallField)) {
    radio::FollowApplied();
    if (request->band != 0 && request->band != CurrentBand) {
      SwitchBand(request->band);
      fieldResult = result::Restart;
    }
    // After a band change too: the band's log brings the mode of its last
    // contact, and the rig's mode is what counts.
    if (request->mode != 0 && request->mode != OperatingMode) {
      ChangeMode(request->mode);
      if (!fieldResult) fieldResult = result::PagedOrModeChanged;
    }
  }
  // "follows at the next empty line" once the log followed, the rig came
  // back or the operator led it elsewhere: the notice goes.
  WithdrawNotice(radio::TakeWithdrawnNotice());
  if (fieldResult) return fieldResult;
  std::string notice = radio::TakeFollowNotice();
  if (!notice.empty()) platform::PostNotice(notice);
  return std::nullopt;
}

bool StationWantsTheEntryLine(bool inCallField) {
  if (radio::FollowNoticeDue()) return true;
  return radio::PendingFollow().has_value() && SafeMoment(inCallField);
}

void AntennaKeyForEntryLine() {
  const QsoRecord& entry = Record(CurrentIndex);
  std::string target = entry.Loc.Str();
  if (!locator::LocatorIsWellFormed(target) && !locator::IsSquare(target)) target = DatabaseLocator(entry.Call.View());
  radio::AntennaKey(target);
}

}  // namespace core
