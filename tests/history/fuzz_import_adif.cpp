// The import's Adif reader fed any bytes.
#include "fuzz_import.h"
#include "history/log_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::ReadAndMerge(data, size, history::ReadAdif);
  return 0;
}
