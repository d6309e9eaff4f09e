// The import's call-history reader fed any bytes.
#include <string>

#include "fuzz_import.h"
#include "history/log_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::ReadAndMerge(data, size, [](std::string_view bytes, fuzzing::MergingSink& sink) {
    std::string description;
    bool read = history::ReadCallHistory(bytes, sink, description);
    fuzzing::Require(read || sink.contacts == 0);  // a refused file gave nothing
  });
  return 0;
}
