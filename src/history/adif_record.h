#pragma once
// The fields of one ADIF record that the import needs, gathered from the
// text form and the XML form alike.
#include <string>
#include <string_view>

#include "history/found_contact.h"

namespace history {

class AdifRecord {
 public:
  // A field of the record (any name, any case; only a few are kept).
  void Take(std::string_view name, std::string_view data);
  // The record's contact to the sink, when it has any field, then empty.
  void Deliver(ContactSink& sink);
  void Clear() { *this = AdifRecord(); }

 private:
  bool any_ = false;
  std::string call_, gridsquare_, band_, freq_, date_, time_;
};

}  // namespace history
