#pragma once
// The logger leads the rig, and keeps the rig's frequency of each contact.
// Foreground only; nothing happens without a rig.
namespace radio {

// Alt-1..8 made band the log's band (nothing when the log refused to
// change): the rig goes to the last frequency
// seen on it in this contest (the band's usual frequency of the log's mode
// at first) and to the log's mode. Whatever waited to be followed is dropped.
void LoggerChangedBand(int band);
// The new contact's mode changed (Alt-F3, Alt-F4): the rig's mode follows,
// unless the rig is in that mode already (FM counts as SSB, CWR as CW).
void LoggerChangedMode(int mode);

// A new contact was completed as number contact of band: the rig's
// frequency then, when the rig is on that band, goes to NAME.FRQ, and with
// it whether the rig was in FM.
void KeepContactFrequency(int band, int contact);
// At start-up: the last frequency of each band from NAME.FRQ is where
// Alt-1..8 takes the rig.
void LoadBandFrequencies();

}  // namespace radio
