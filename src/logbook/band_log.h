#pragma once
// The log of the current band in memory and its band log file.
//
// Records 1..NextIndex-1 are the logged contacts in the order they were
// logged; record NextIndex is the blank entry for the next one; the entry
// line shows record CurrentIndex. The log takes contacts up to 9999, the
// four digits of Nr; a longer file is never cut. All of this belongs to the
// foreground.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "logbook/qso_record.h"
#include "platform/file_writes.h"

namespace core {

inline constexpr int MaxLogCapacity = 9999;

inline constexpr uint16_t LogCapacity = MaxLogCapacity;  // the records a log may hold
inline uint16_t NextIndex = 1;
inline uint16_t CurrentIndex = 1;
inline uint8_t CurrentBand = 2;     // 1..8
inline uint8_t OperatingMode = 1;   // 1 SSB, 2 CW

// Record i, 1 <= i <= LastSlot() (the slot behind a full log stays blank).
QsoRecord& Record(int index);
// Records 1..NextIndex-1, the logged contacts; valid until the log changes.
std::span<const QsoRecord> LoggedContacts();
// The highest record there is a slot for: at least one behind NextIndex.
int LastSlot();
// Slots for records 1..contacts and the blank one behind them (contacts at
// most LogCapacity); made before the log grows to contacts.
void MakeRoomFor(int contacts);

// Every slot blank, NextIndex and CurrentIndex 1 (an empty log).
void AllocateLog();
// Counts the logs AllocateLog has made: a record of one log is not a record
// of the next, even of the same band.
uint32_t LogGeneration();
// True when a new contact still has a number: NextIndex <= LogCapacity. When
// it is false the entry line refuses the contact.
bool LogHasRoom();

// Reads BandLogFileName(CurrentBand) whole into the log and adds every record
// to the totals (cleared by the caller). A last record cut short by a crash
// is left out (its whole records load); a length byte above its field's
// maximum is cut to the maximum in memory (and so reaches the file at the
// next store or save). Contacts past MaxLogCapacity stay in the file and are
// written back by SaveBandLog. After it, CurrentIndex is the last contact,
// OperatingMode the mode of the last contact (unchanged for an empty file),
// and the blank record behind the log has its default reports.
void LoadBandLog();
// Writes record i at its place in the band log file and syncs it to disk
// (a missing file is created; a hole before it is filled from memory).
// A record that cannot be written stays in memory and waits: the operator
// is told at once (which file, why), and every later store writes the
// waiting ones too. A write that stops part-way (a full disk) is cut back
// at once, so the file always holds whole records.
void StoreContact(int index);
// Stores the waiting contacts now (told as StoreContact tells); true when
// none waits any more.
[[nodiscard]] bool StoreWaitingContacts();
// How many contacts wait to be stored, and what the operator was told about
// them with their number as it is now ("2 QSOs NOT STORED - TEST.144: No
// space left on device"); empty while none waits.
std::size_t WaitingContactCount();
std::string WaitingContactsNotice();
// How the operator is told that contacts wait: a notice, unless start-up
// hands in the screen's warning (a notice with a falling tone).
inline void (*AnnounceStoreFailure)(std::string text) = nullptr;
// Recreates the band log file with records 1..NextIndex-1 (safely).
void SaveBandLog(platform::FileWrites& writes);
// Writes records 1..NextIndex-1 over their places in the file, the way
// StoreContact does: for when the file cannot be recreated (a directory
// that takes no new file).
void StoreAllContacts(platform::FileWrites& writes);

// Every whole record of the band log file of band 1..8, in file order, with
// over-long length bytes cut as LoadBandLog cuts them; empty when the file
// is missing or holds no whole record. For the exports, which read the
// files and leave the log in memory alone.
std::vector<QsoRecord> ReadBandLogFile(int band);

}  // namespace core
