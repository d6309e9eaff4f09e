#pragma once
// A contest of this logger, named by its parameter file (NAME.PAR): the
// contacts of every band log beside it (NAME.50, NAME.144, ... NAME.10G,
// found whatever their case).
#include <string>
#include <string_view>

#include "history/found_contact.h"

namespace history {

// Reads every band log first, so that a log that cannot be read refuses the
// whole contest (false, description the reason) before any contact is
// given. A part of a record at the end of a log is a bad line.
bool ReadContest(const std::string& parameterFilePath, ContactSink& sink, std::string& description);

}  // namespace history
