#pragma once
// The macros of a CW message, expanded when the keyer reaches them:
//
//   %1 the call on the entry line     %4 the own locator
//   %2 the report sent (CutNumbers)   %5 the own call
//   %3 SerialText (CutNumbers)        #  CorrectedCall
//
// The ticks must not read the logging core's records while the foreground
// edits them, so the entry line's call and report and the station's call
// and locator reach the keyer as a copy: PublishEntryLine, which the field
// editors call before every key they read. "%1" therefore keys the call as
// it stands when the keyer gets there, corrections included.
#include <string_view>

#include "platform/short_string.h"

namespace keyer {

// The values the macros key. Guarded: written by PublishEntryLine, read by
// ExpandMacro.
struct MacroSnapshot {
  platform::ShortString<14> Call;
  platform::ShortString<3> Rs;
  platform::ShortString<35> OwnCall;
  platform::ShortString<35> OwnLocator;
};
inline MacroSnapshot EntryLine;

// Copies Call and Rs of the record at CurrentIndex, the own call and
// locator, and the operating mode for the ticks, under the lock.
void PublishEntryLine();
// Empties the copy (start-up).
void ClearEntryLine();

// At most the first 6 characters; with AbbrevOn every 9 becomes N and every
// 0 becomes T (599 is keyed 5NN).
platform::ShortString<6> CutNumbers(std::string_view text);

// KeyerTick, when "%" is the first character of CwSendBuffer: removes it and
// the character after it, and puts the value that character names at the
// front ("%" followed by anything else than 1..5 keys nothing).
void ExpandMacro();
// KeyerTick, when "#" is first: removes it, puts CorrectedCall at the front
// and empties CorrectedCall.
void InsertCorrectedCall();

}  // namespace keyer
