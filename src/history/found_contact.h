#pragma once
// What the readers of the other logs find: one contact (or one station of a
// call-history file) as the file gives it, before any check, handed to a
// sink one at a time so that no file is ever held as a list of contacts.
#include <cstdint>
#include <string_view>

namespace history {

struct FoundContact {
  std::string_view call;
  std::string_view locator;
  uint8_t bands = 0;        // BandSet bits; 0 when the file names no band of the logger's
  bool needsBand = true;    // false for a station list, which has no bands
  int64_t time = 0;         // YYYYMMDDHHMM of the contact; 0 when the file gives none
};

class ContactSink {
 public:
  virtual ~ContactSink() = default;
  virtual void Contact(const FoundContact& contact) = 0;
  // A line (a record) that is not a contact of its format.
  virtual void BadLine() = 0;
};

}  // namespace history
