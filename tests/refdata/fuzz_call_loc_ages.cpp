// CALL_LOC.WKD fed any bytes, through the file as the logger and the
// import read it: what is taken is well formed (a key of 14 characters, a
// time of 12 digits, a whole call of 8 to 14 that pads to the key's call),
// it writes back as CR LF lines that read back to the same text, and a
// contact noted after it never makes an entry older.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/working_directory.h"
#include "refdata/call_loc_ages.h"
#include "refdata/call_loc_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  directory.Write("CALL_LOC.WKD", data, size);
  refdata::EntryAges ages;
  std::string error;
  fuzzing::Require(refdata::ReadEntryAges(ages, error));
  for (const auto& [key, age] : ages) {
    fuzzing::Require(key.size() == 14 && age.time >= 0 && age.time <= 999'999'999'999);
    fuzzing::Require(age.wholeCall.empty() ||
                     (age.wholeCall.size() >= 8 && age.wholeCall.size() <= 14 &&
                      refdata::PadCall(age.wholeCall) == key.substr(0, 8)));
  }
  std::string text = refdata::EntryAgesText(ages);
  fuzzing::Require(refdata::WriteEntryAges(ages, error));
  fuzzing::Require(directory.Read("CALL_LOC.WKD") == text);
  fuzzing::Require(refdata::EntryAgesText(refdata::ParseEntryAges(text)) == text);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    fuzzing::Require(end != std::string::npos && (end - at == 27 || end - at >= 36));
    at = end + 2;
  }
  for (auto& [key, age] : ages) {
    int64_t before = age.time;
    refdata::NoteWorked(ages, key, 202001010000, "");
    fuzzing::Require(ages[key].time >= before);
  }
  return 0;
}
