// The import of a contest of this logger, its 144 MHz band log made of any
// bytes: every whole record is a contact, a part of one a bad line.
#include <string>

#include "fuzz_import.h"
#include "history/contest_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  static const std::string parameters = "OK2XY\r\nJN89AA\r\nOK2XY\r\nA\r\nB\r\nSINGLE-OP\r\n1020\r\n0\r\nAU\r\n2\r\nT\r\n";
  directory.Write("OLD.PAR", reinterpret_cast<const uint8_t*>(parameters.data()), parameters.size());
  directory.Write("OLD.144", data, size);
  fuzzing::MergingSink sink;
  std::string description;
  fuzzing::Require(history::ReadContest(platform::WorkingDirectory() + "/OLD.PAR", sink, description));
  fuzzing::Require(sink.contacts == size / 58 && sink.badLines == (size % 58 != 0 ? 1u : 0u));
  sink.RequireStableDatabase();
  return 0;
}
