#include "history/adif_record.h"

#include "history/band_names.h"
#include "history/text_fields.h"

namespace history {

void AdifRecord::Take(std::string_view name, std::string_view data) {
  any_ = true;
  if (SameIgnoringCase(name, "CALL")) {
    call_ = data;
  } else if (SameIgnoringCase(name, "GRIDSQUARE")) {
    gridsquare_ = data;
  } else if (SameIgnoringCase(name, "BAND")) {
    band_ = data;
  } else if (SameIgnoringCase(name, "FREQ")) {
    freq_ = data;
  } else if (SameIgnoringCase(name, "QSO_DATE")) {
    date_ = data;
  } else if (SameIgnoringCase(name, "TIME_ON")) {
    time_ = data;
  }
}

void AdifRecord::Deliver(ContactSink& sink) {
  if (any_) {
    int band = BandOfText(band_);
    if (band == 0) band = BandOfText(freq_);
    FoundContact contact;
    contact.call = call_;
    contact.locator = gridsquare_;
    contact.bands = band == 0 ? 0 : BandBit(band);
    contact.time = ContactTime(Trimmed(date_), Trimmed(time_));
    sink.Contact(contact);
  }
  Clear();
}

}  // namespace history
