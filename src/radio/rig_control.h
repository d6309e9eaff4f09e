#pragma once
// The logger leads the rig, and keeps the rig's frequency of each contact.
// Foreground only; nothing happens without a rig.
//
// A band or mode the logger asked for is owed to the rig until the rig's
// thread has carried the command out (or the rig refused it). One asked
// for while the rig was away, or lost with a failure, is asked for again
// at the first reading of the next connection: the rig comes to the log's
// band and mode, and the notice of its return says so.
#include <cstdint>
#include <string>

namespace radio {

// Alt-1..8 made band the log's band, which was previousBand (nothing when
// the log refused to change): unless the rig is on that band already, it
// goes to the last frequency seen on it in this contest (the band's usual
// frequency of the log's mode at first); and to the log's mode. On an IF
// that several bands share, the rig was on previousBand: it goes to the
// new band's last frequency too. Whatever waited to be followed is dropped.
void LoggerChangedBand(int band, int previousBand);
// The new contact's mode changed (Alt-F3, Alt-F4): the rig's mode follows,
// unless the rig is in that mode already (FM counts as SSB, CWR as CW).
void LoggerChangedMode(int mode);
// The rig to a frequency of the band (a spot picked in the band map); like
// the log's own band changes, it is sent again when the rig comes back
// before it was carried out. False while the rig is not connected.
bool TuneRigTo(int band, int64_t bandHz);

// A new contact was completed as number contact of band: the rig's
// frequency then, when the rig is on that band, goes to NAME.FRQ, with
// whether the rig was in FM. The rig is read once more at once; a knob
// turned just before the contact was completed gives a reading that
// differs, and a later line for the contact (the one that counts) gives it.
void KeepContactFrequency(int band, int contact);
// At start-up: the last frequency of each band from NAME.FRQ is where
// Alt-1..8 takes the rig.
void LoadBandFrequencies();
// Start-up values: nothing owed, no reading awaited.
void ResetRigControl();

// The first reading of a connection: what the rig owes the log is asked
// for again. Says what ("tuned to 432.250 MHz USB", "set to CW"); empty
// when nothing was owed or the rig was there already.
std::string BringRigToTheLog();

// The events of the rig's thread: a command taken or refused, and the
// reading made for a completed contact.
void RigCommandCarried(int command);
void RigReadForContact(int band, int contact, int64_t rigHz);

}  // namespace radio
