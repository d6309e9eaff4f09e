#pragma once
// The call sign / locator database: the stations of earlier contests, read
// from CALL_LOC.DAT, looked up for every call entered, grown in mode AU and
// written back at quit. All of it belongs to the foreground.
//
// An entry is one text of up to 15 characters:
//
//   1..8   the call, cut to 8 and filled with blanks (PadCall)
//   9..14  the locator
//   15     BandSet: bit b-1 set when the station was worked on band b
//
// A shorter locator moves the BandSet character forward; an entry of fewer
// than 15 characters counts as worked on no band.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logbook/qso_record.h"
#include "platform/file_lock.h"
#include "platform/file_writes.h"
#include "platform/short_string.h"

namespace refdata {

using CallLocEntry = platform::ShortString<15>;

inline constexpr std::string_view CallLocFileName = "CALL_LOC.DAT";
inline constexpr uint16_t DbCapacity = 9000;  // slots, and the most entries read

// Slots 1..DbCapacity while DbLoaded (slot 0 unused); empty when released.
inline std::vector<CallLocEntry> CallLocDatabase;
inline uint16_t DbCount = 0;     // entries in use, 1..DbCount
inline bool DbChanged = false;   // an entry was added, marked or deleted since the last save
inline bool DbLoaded = false;    // the slots are allocated

// The locators found by the last LookupCall, each the 6-character locator
// followed by its BandSet character; items 1..Count.
inline constexpr int DbMatchesCapacity = 7;
struct DbMatchList {
  uint8_t Count = 0;
  std::array<platform::ShortString<7>, DbMatchesCapacity + 1> Items{};
};
inline DbMatchList DbMatches;
inline uint8_t DbMatchIndex = 0;  // the item the Down key showed last; kept between contacts

// The call cut to 8 characters and filled with blanks to 8.
std::string PadCall(std::string_view call);
// The parts of an entry (shorter when the entry is).
std::string_view EntryCall(const CallLocEntry& entry);
std::string_view EntryLocator(const CallLocEntry& entry);
uint8_t EntryBandSet(const CallLocEntry& entry);  // 0 when the entry has none

// Reads CALL_LOC.DAT (a missing file is created empty): at most DbCapacity
// entries, characters 1-14 upper-cased, the BandSet byte as it is. Comment
// lines (";" first), what a line holds after its 15 characters and the
// lines past the last slot are remembered so that SaveDatabase writes them
// back where they were.
void LoadDatabase();
// At start only: the same, except that a missing CALL_LOC.DAT is left
// missing, since nothing is written before a contest has been chosen;
// CreateMissingDatabaseFile makes it then.
void LoadDatabaseAtStart();
// True when CALL_LOC.DAT or CALL_LOC.WKD is no longer what
// LoadDatabaseAtStart read (an import ran while the contest was chosen).
bool DatabaseChangedSinceStart();
void CreateMissingDatabaseFile();
// Recreates CALL_LOC.DAT safely: entries 1..DbCount with the rest of their
// lines, the comment lines in their places, then the lines that were never
// read. Does nothing while the slots are released (the file is then the
// only copy).
void SaveDatabase(platform::FileWrites& writes);
// The entry of the slot is gone (Ctrl-X): the rest of its line goes too,
// and a later entry in that slot starts without one.
void ForgetLineTail(uint16_t slot);
// Frees the slots and forgets the remembered lines (DBASE with OFF).
void ReleaseDatabase();
// After the DBASE command stored a new DatabaseMode: OFF saves a changed
// database and releases it, ON and AU save a changed one and load the file
// again; the status panel shows the mode. Without CALL_LOC.DAT only the
// mode changes. False, with nothing released or reloaded, when a changed
// database could not be saved (the operator is told): the caller keeps the
// mode it had.
[[nodiscard]] bool ApplyDatabaseMode();

// Lists the entries of the call in the area below the log window (red) and
// collects their locators in DbMatches; the new contact's empty locator
// gets the last one found. leftWithAltP: the call field was left with Alt-P,
// which empties the locator instead.
void LookupCall(std::string_view call, bool leftWithAltP);
// The locator LookupCall gives the new contact for the call: of its entries
// the last (the newest); empty without one or without the database.
std::string NewestLocatorOf(std::string_view call);
// Down in the locator field of the new contact: its Loc becomes the next
// locator of DbMatches, round. False when there is none (nothing changed);
// the caller redraws Loc.
bool NextDbLocator();
// Mode AU, a completed contact with a call and a well-formed locator: marks
// the current band on the entry of that call and locator, or adds one when
// the database has none (found in the database itself, not only among the
// matches of the last lookup, which a duplicate never had). An entry that
// the lookup found and Ctrl-X removed since stays removed. Empties DbMatches.
void UpdateDatabase(const core::QsoRecord& contact);
// Told of every entry UpdateDatabase added or marked (a position of a
// station passes it on).
inline void (*DatabaseEntryLearned)(const CallLocEntry& entry) = nullptr;
// An entry another position of the station learned: its bands are added to
// the entry of the same call and locator, or it is added when there is
// none and a slot is free. Nothing while the slots are released.
void MergeDatabaseEntry(const CallLocEntry& entry);
// Ctrl-X: shows the last entry and removes it when the operator answers Y.
void DeleteLastEntry();
// Empties DbMatches (with the worked squares, at start-up and band change).
void ClearDbMatches();

// Start-up values: released, empty, unchanged, no matches.
void ResetDatabase();

// CALL_LOC.LCK: the lock of the working directory's database, held by the
// logger for its whole run and by an import while it works, so that
// neither writes over what the other added. False only when another holds
// it: heldBy then says who ("zentclog --import (pid 4711)"). Where the lock
// file cannot be made at all (a directory that takes no new file) there is
// no lock to take, and the work goes on.
inline constexpr std::string_view DatabaseLockName = "CALL_LOC.LCK";
// Into a lock of the caller's, held as long as it keeps it.
[[nodiscard]] bool LockDatabase(platform::FileLock& lock, std::string_view program, std::string& heldBy);
// The logger's, for its run.
[[nodiscard]] bool LockDatabase(std::string_view program, std::string& heldBy);
void UnlockDatabase();

}  // namespace refdata
