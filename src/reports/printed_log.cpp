#include "reports/printed_log.h"

#include "logbook/band_log.h"

namespace reports {

PrintedLog LogInMemory() { return {core::LoggedContacts(), &core::CurrentBandTotals}; }

}  // namespace reports
