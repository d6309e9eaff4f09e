#pragma once
namespace core {

// What the entry loop does after a contact was completed (or was not).
enum class Completion { Stored, NeedsSerial, NotStored };

// Completes record CurrentIndex: number, points, time stamp (new contacts),
// database update, totals, the record stored at once, the message after
// logging, and the entry line moved on.
Completion CompleteContact();

}  // namespace core
