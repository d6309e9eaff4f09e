#pragma once
// The notebook: notes of stations heard for later (a call, a locator with
// its distance, a remark), kept with the contest in NAME.NOT. Foreground
// only.
//
// NAME.NOT is a headerless run of 44-byte records, record k (from 0)
// holding note k + 1, laid out as in memory:
//
//   offset 0  15 bytes  NbCall     length byte + 14 characters
//         15   7 bytes  NbLoc      length byte + 6 characters
//         22   2 bytes  NbQrb      distance in km, signed, little-endian
//         24  20 bytes  NbRemarks  length byte + 19 characters
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_writes.h"
#include "platform/le_int.h"
#include "platform/short_string.h"

namespace refdata {

struct NotebookRecord {
  platform::ShortString<14> NbCall;
  platform::ShortString<6> NbLoc;
  platform::LeInt16 NbQrb;  // km from the own station; 0 when not computed or the locator is malformed
  platform::ShortString<19> NbRemarks;
};
static_assert(sizeof(NotebookRecord) == 44, "the notebook file holds 44-byte records");

// Records 1..NotebookCapacity (record 0 unused). Notes 1..NotebookNext - 1
// are in use; NotebookNext is the first free record. Only
// NotebookNoteLimit notes can be kept, so that every one of them is saved.
inline constexpr int NotebookCapacity = 1000;
inline constexpr int NotebookNoteLimit = 999;
inline std::array<NotebookRecord, NotebookCapacity + 1> Notebook{};
inline uint16_t NotebookNext = 1;
inline uint16_t NotebookCurrent = 1;  // the record being edited
inline uint8_t NotebookRow = 1;       // its row in the window, 1..6

std::string NotebookFileName();  // ContestName + ".NOT"

// Every record empty, NotebookNext 1, nothing remembered of a file.
void ResetNotebook();
// At start-up: empties the notebook, then reads NAME.NOT when it exists.
// Only whole records are read (a cut last record is left out, with a
// notice), length bytes above a field's maximum are cut to it, and notes
// beyond NotebookNoteLimit stay in the file: SaveNotebook writes them back.
void LoadNotebook();
// Recreates NAME.NOT (safely) with notes 1..NotebookNext - 1 and the notes
// beyond the limit that were read with it.
void SaveNotebook(platform::FileWrites& writes);
// SaveNotebook while the contest runs: a file that cannot be written is
// reported and the notes stay in memory.
void SaveNotebookOrWarn();
// Told after every save (a position of a station then passes its skeds on).
inline void (*NotebookSaved)() = nullptr;

// How the notebook window was left.
enum class NotebookExit { Closed, CopiedToLog };

// Alt-N: the notebook window over the last notes, editing from the first
// free record. Every way out saves the notebook; Ctrl-Enter first copies
// the note's call and locator into the new contact (record NextIndex).
NotebookExit OpenNotebook();
// Alt-A in the notebook's locator field: the antenna to that locator (the
// rotator's routine, handed in at start-up; nothing without it).
inline void (*TurnAntennaTo)(std::string_view locator) = nullptr;

}  // namespace refdata
