#pragma once
// CALL_LOC.WKD beside the database: when each entry was last worked, and
// the whole call of a station whose call fills the entry's eight
// characters (or did not fit them). CALL_LOC.DAT has no room for either
// and keeps its form. One line per entry, CR LF:
//
//   DL1ABC  JO62QM 202405181423
//   HB9/OK1AJN47AA 202306101200 HB9/OK1ABC/P
//
// the entry's call and locator as CALL_LOC.DAT holds them (14 characters),
// a blank, the newest contact as YYYYMMDDHHMM (000000000000 when not
// known), and, for a long call, a blank and the whole call. The file is
// written whole and safely; it is read tolerantly: a line of any other form
// is passed over, and of two lines of one entry the newer contact counts.
// The logger (mode AU) and --import both keep it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "logbook/qso_record.h"

namespace refdata {

inline constexpr std::string_view CallLocAgesName = "CALL_LOC.WKD";

struct EntryAge {
  int64_t time = 0;       // YYYYMMDDHHMM of the newest contact; 0 not known
  std::string wholeCall;  // a call of 8 characters or more, whole
};
// By the entry's key: its first 14 characters, upper case.
using EntryAges = std::unordered_map<std::string, EntryAge>;

// The key of an entry of that call and locator.
std::string EntryKey(std::string_view call, std::string_view locator);
// A contact at time (0: not known) of the call: the entry's newest contact
// becomes the later of the two; a call of 8 characters or more is kept
// whole. True when that changed anything.
bool NoteWorked(EntryAges& ages, std::string_view key, int64_t time, std::string_view call);

EntryAges ParseEntryAges(std::string_view bytes);
// Every entry with something known, in the order of their keys.
std::string EntryAgesText(const EntryAges& ages);
// The file of the working directory (nothing when there is none), and the
// file written through a temporary one; false with the reason.
bool ReadEntryAges(EntryAges& ages, std::string& error);
bool WriteEntryAges(const EntryAges& ages, std::string& error);

// YYYYMMDDHHMM of a contact's date and time; 0 when they cannot be.
int64_t ContactTime(const core::QsoRecord& record);

// The logger's: read with the database, grown in mode AU, written with it.
inline EntryAges WorkedAges;
inline bool AgesChanged = false;

}  // namespace refdata
