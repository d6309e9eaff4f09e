// NAME.NOT, the notebook's file.
#include <cstring>
#include <string>

#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "platform/notices.h"
#include "refdata/notebook.h"
#include "screen/failure_notice.h"

namespace refdata {
namespace {

constexpr std::size_t RecordSize = sizeof(NotebookRecord);

// Whole records of the file beyond the notes the notebook can hold.
std::string recordsBeyondLimit;

template <std::size_t N>
void ClampLength(platform::ShortString<N>& text) {
  if (text.length > N) text.length = static_cast<uint8_t>(N);
}

}  // namespace

std::string NotebookFileName() { return core::ContestName.Str() + ".NOT"; }

void ResetNotebook() {
  Notebook.fill(NotebookRecord{});
  NotebookNext = 1;
  NotebookCurrent = 1;
  NotebookRow = 1;
  recordsBeyondLimit.clear();
}

void LoadNotebook() {
  ResetNotebook();
  std::string name = NotebookFileName();
  if (!platform::FileExists(name)) return;
  auto file = platform::RecordFile::Open(name);
  std::string bytes(file.Size(), '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  file.Close();

  std::size_t whole = bytes.size() / RecordSize;
  if (std::size_t cut = bytes.size() % RecordSize; cut != 0) {
    platform::PostNotice(name + ": a cut last note (" + std::to_string(cut) + " bytes) was left out");
  }
  std::size_t loaded = whole < NotebookNoteLimit ? whole : NotebookNoteLimit;
  for (std::size_t k = 0; k < loaded; ++k) {
    NotebookRecord& record = Notebook[k + 1];
    std::memcpy(static_cast<void*>(&record), bytes.data() + k * RecordSize, RecordSize);
    ClampLength(record.NbCall);
    ClampLength(record.NbLoc);
    ClampLength(record.NbRemarks);
  }
  recordsBeyondLimit = bytes.substr(loaded * RecordSize, (whole - loaded) * RecordSize);
  if (!recordsBeyondLimit.empty()) {
    platform::PostNotice(name + ": first " + std::to_string(NotebookNoteLimit) + " notes shown, the rest kept in the file");
  }
  NotebookNext = static_cast<uint16_t>(loaded + 1);
  NotebookCurrent = NotebookNext;
}

void SaveNotebook(platform::FileWrites& writes) {
  auto file = writes.Replace(NotebookFileName());
  for (int note = 1; note < NotebookNext; ++note) file.Write(&Notebook[static_cast<std::size_t>(note)], RecordSize);
  file.Write(recordsBeyondLimit);
  file.Commit();
  if (NotebookSaved != nullptr) NotebookSaved();
}

void SaveNotebookOrWarn() { (void)screen::RunFileJob("Not saved", SaveNotebook); }

}  // namespace refdata
