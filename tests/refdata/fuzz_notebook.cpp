// The notebook reader fed any bytes as TEST.NOT: it loads the whole records
// (at most 999), cuts long length bytes, and saves whole records that read
// back and save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/working_directory.h"
#include "harness/must_write.h"
#include "logbook/contest_header.h"
#include "platform/halt.h"
#include "platform/notices.h"
#include "refdata/notebook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzzing::WorkingDirectory directory;
  using namespace refdata;
  core::ContestName = "TEST";
  directory.Write("TEST.NOT", data, size);
  try {
    LoadNotebook();
    std::size_t whole = size / sizeof(NotebookRecord);
    std::size_t loaded = whole < NotebookNoteLimit ? whole : NotebookNoteLimit;
    fuzzing::Require(NotebookNext == loaded + 1);
    for (std::size_t i = 1; i <= loaded; ++i) {
      const NotebookRecord& note = Notebook[i];
      fuzzing::Require(note.NbCall.length <= 14 && note.NbLoc.length <= 6 && note.NbRemarks.length <= 19);
    }
    harness::MustWrite(SaveNotebook);
    std::string saved = directory.Read("TEST.NOT");
    fuzzing::Require(saved.size() == whole * sizeof(NotebookRecord));
    LoadNotebook();
    harness::MustWrite(SaveNotebook);
    fuzzing::Require(directory.Read("TEST.NOT") == saved);
  } catch (const platform::ProgramHalt&) {
    // A run-time error is a valid end for a file that cannot be used.
  }
  platform::ResetNotices();
  return 0;
}
