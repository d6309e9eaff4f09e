#pragma once
// The readers of the other logs. Each hands every contact of its file to
// the sink and counts each line (record) that is not one; what it returns
// describes the file for the summary ("EDI 144 MHz"). A reader is called
// only for a file of its kind (file_kind.h), and once called it takes the
// file as far as it can: nothing in the bytes makes it give up on the rest.
#include <string>
#include <string_view>

#include "history/found_contact.h"

namespace history {

// REG1TEST: the band from PBand, the call (3rd field) and WWL (10th) of
// each record of the [QSORecords] section, up to [END; lines before
// [REG1TEST] are passed over.
std::string ReadEdi(std::string_view bytes, ContactSink& sink);

// ADIF: CALL, GRIDSQUARE, BAND (or else FREQ), QSO_DATE and TIME_ON of each
// record, tags in any case, with or without a header.
std::string ReadAdif(std::string_view bytes, ContactSink& sink);
// The XML form of ADIF: the same fields as elements of each RECORD.
std::string ReadAdx(std::string_view bytes, ContactSink& sink);

// A call-history file: the Call column and the locator column the
// "!!Order!!" line names (Grid, Gridsquare, Locator, WWL, Loc1 or Exch1),
// each line a station; a UserText of band labels ("144 432"), as the
// export writes it, gives its bands. False when the file has no such
// columns (description then says why).
bool ReadCallHistory(std::string_view bytes, ContactSink& sink, std::string& description);

}  // namespace history
