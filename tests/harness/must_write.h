#pragma once
// File work run as the program runs it, inside platform::TryFileOperation,
// for tests, fuzz targets and benchmarks that write where they may: a
// failure is a fault of their set-up, so it ends them with the failure's
// text.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/file_writes.h"

namespace harness {

inline void MustWrite(const std::function<void(platform::FileWrites&)>& work) {
  if (std::optional<platform::FileFailure> failure = platform::TryFileOperation(work)) {
    std::fprintf(stderr, "a file could not be written: %s\n", failure->Text().c_str());
    std::abort();
  }
}

}  // namespace harness
