// The band log file: a headerless run of 58-byte records, record k (from 0)
// holding contact k + 1.
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "logbook/band_log.h"
#include "logbook/band_log_slots.h"
#include "logbook/band_records.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/totals.h"
#include "platform/dos_files.h"
#include "platform/halt.h"
#include "platform/notices.h"

namespace core {
namespace {

constexpr std::size_t RecordSize = sizeof(QsoRecord);

std::string CurrentFileName() { return BandLogFileName(CurrentBand); }

// The whole file; band logs are small (2000 contacts are 116 000 bytes).
std::string ReadWholeFile(platform::RecordFile& file) {
  std::string bytes(file.Size(), '\0');
  bytes.resize(file.Read(bytes.data(), bytes.size()));
  return bytes;
}

void WriteRecord(platform::WritableRecordFile& file, int index) {
  file.Seek(static_cast<uint64_t>(index - 1) * RecordSize);
  file.Write(&Record(index), RecordSize);
}

}  // namespace

void LoadBandLog() {
  std::string name = CurrentFileName();
  auto file = platform::RecordFile::Open(name);
  std::string bytes = ReadWholeFile(file);
  file.Close();

  std::size_t whole = bytes.size() / RecordSize;
  std::size_t cut = bytes.size() % RecordSize;
  if (cut != 0) {
    platform::PostNotice(name + ": a cut last record (" + std::to_string(cut) + " bytes) was left out");
  }
  std::size_t loaded = whole < MaxLogCapacity ? whole : MaxLogCapacity;
  MakeRoomFor(static_cast<int>(loaded));
  std::string& beyond = detail::RecordsBeyondCapacity();
  beyond = bytes.substr(loaded * RecordSize, (whole - loaded) * RecordSize);
  if (!beyond.empty()) {
    platform::PostNotice(name + ": only the first " + std::to_string(MaxLogCapacity) +
                         " contacts can be shown; the others stay in the file");
  }

  CurrentIndex = 0;
  BestDistance = 0;
  for (std::size_t k = 0; k < loaded; ++k) {
    ++CurrentIndex;
    QsoRecord& record = Record(CurrentIndex);
    std::memcpy(static_cast<void*>(&record), bytes.data() + k * RecordSize, RecordSize);
    ClampLengths(record);
    OperatingMode = static_cast<uint8_t>(RecordMode(record));
    AddToTotals(record, OperatingMode);
  }
  NextIndex = static_cast<uint16_t>(CurrentIndex + 1);
  detail::BlankSlotsFrom(NextIndex);
  Record(NextIndex).Rs = DefaultReport[OperatingMode];
  Record(NextIndex).Rr = DefaultReport[OperatingMode];
}

namespace {

// The waiting records at their places, and before them whatever the file
// lacks (cut by a crash, removed while the program ran, or a write that
// stopped half-way), so the file never holds a hole of zero bytes.
void WriteWaitingRecords(platform::FileWrites& writes) {
  const std::set<int>& waiting = detail::WaitingContacts();
  auto file = writes.Open(CurrentFileName(), RecordSize);
  auto present = static_cast<int>(file.Size() / RecordSize);
  for (int before = present + 1; before < *waiting.rbegin(); ++before) WriteRecord(file, before);
  for (int index : waiting) WriteRecord(file, index);
  file.Sync();
  file.Close();
}

std::string Contacts(std::size_t count) { return std::to_string(count) + (count == 1 ? " QSO" : " QSOs"); }

// The operator was told that contacts wait, and is told when none does.
bool waitingTold = false;
// Why they wait: the file and the system's reason of the last failure.
std::string waitingReason;

}  // namespace

bool StoreWaitingContacts() {
  std::set<int>& waiting = detail::WaitingContacts();
  if (waiting.empty()) return true;
  std::optional<platform::FileFailure> failure = platform::TryFileOperation(WriteWaitingRecords);
  if (failure) {
    waitingReason = failure->Text();
    std::string text = WaitingContactsNotice();
    if (AnnounceStoreFailure != nullptr) {
      AnnounceStoreFailure(std::move(text));
    } else {
      platform::PostNotice(std::move(text));
    }
    waitingTold = true;
    return false;
  }
  std::set<int> stored = std::exchange(waiting, {});
  if (ContactStored != nullptr) {
    for (int index : stored) ContactStored(CurrentBand, index);
  }
  if (ContactsStoredForPage != nullptr) ContactsStoredForPage(CurrentBand);
  if (waitingTold) platform::PostNotice(CurrentFileName() + " written again: no QSO waits any more");
  waitingTold = false;
  return true;
}

std::size_t WaitingContactCount() { return detail::WaitingContacts().size(); }

std::string WaitingContactsNotice() {
  std::size_t count = WaitingContactCount();
  if (count == 0) return {};
  return Contacts(count) + " NOT STORED - " + waitingReason;
}

void StoreContact(int index) {
  detail::WaitingContacts().insert(index);
  (void)StoreWaitingContacts();
}

std::vector<QsoRecord> ReadBandLogFile(int band) {
  std::vector<QsoRecord> records;
  std::string name = BandLogFileName(band);
  if (!platform::FileExists(name)) return records;
  auto file = platform::RecordFile::Open(name);
  std::string bytes = ReadWholeFile(file);
  file.Close();
  records.resize(bytes.size() / RecordSize);
  for (std::size_t k = 0; k < records.size(); ++k) {
    std::memcpy(static_cast<void*>(&records[k]), bytes.data() + k * RecordSize, RecordSize);
    ClampLengths(records[k]);
  }
  return records;
}

void SaveBandLog(platform::FileWrites& writes) {
  auto file = writes.Replace(CurrentFileName());
  for (int i = 1; i < NextIndex; ++i) file.Write(&Record(i), RecordSize);
  file.Write(detail::RecordsBeyondCapacity());
  file.Commit();
  detail::WaitingContacts().clear();
}

void StoreAllContacts(platform::FileWrites& writes) {
  auto file = writes.Open(CurrentFileName(), RecordSize);
  for (int i = 1; i < NextIndex; ++i) WriteRecord(file, i);
  file.Sync();
  file.Close();
  detail::WaitingContacts().clear();
}

}  // namespace core
