// The import's Adx reader fed any bytes.
#include "fuzz_import.h"
#include "history/log_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes = fuzzing::Bytes(data, size);
  (void)history::KindOfFile(bytes);
  fuzzing::MergingSink sink;
  (void)history::ReadAdx(bytes, sink);
  sink.RequireStableDatabase();
  return 0;
}
