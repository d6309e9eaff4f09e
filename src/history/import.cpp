#include "history/import.h"

#include <bit>
#include <optional>

#include "history/band_names.h"
#include "history/contact_check.h"
#include "history/contest_reader.h"
#include "history/file_kind.h"
#include "history/history_database.h"
#include "history/import_summary.h"
#include "history/log_readers.h"
#include "platform/file_writes.h"
#include "platform/dos_files.h"
#include "platform/file_lock.h"
#include "platform/host_files.h"
#include "platform/side_files.h"
#include "refdata/call_loc_ages.h"
#include "refdata/call_loc_database.h"

namespace history {
namespace {

// Every contact of one file through the checks into the database.
class FileImport : public ContactSink {
 public:
  FileImport(HistoryDatabase& database, uint8_t chosenBands, uint64_t& order)
      : database_(database), chosenBands_(chosenBands), order_(order) {}

  void Contact(const FoundContact& contact) override {
    ++counts.contacts;
    Skip skip = CheckContact(contact, chosenBands_, checked_);
    if (skip != Skip::None) {
      ++counts.skipped[static_cast<int>(skip)];
      return;
    }
    uint8_t newBands = 0;
    auto merge = database_.Add(checked_.call, checked_.locator, checked_.bands, {contact.time, ++order_}, newBands);
    if (merge == HistoryDatabase::Merge::Added) {
      ++counts.added;
    } else if (merge == HistoryDatabase::Merge::BandsAdded) {
      counts.bandsAdded += static_cast<std::size_t>(std::popcount(newBands));
    }
  }
  void BadLine() override { ++counts.badLines; }

  FileCounts counts;

 private:
  HistoryDatabase& database_;
  uint8_t chosenBands_;
  uint64_t& order_;
  CheckedContact checked_;
};

// NAME.144, NAME.1G2, ...: the extension is a band's label.
bool IsBandLogName(std::string_view name) {
  auto dot = name.rfind('.');
  return dot != std::string_view::npos && BandOfLabel(name.substr(dot + 1)) != 0;
}

// Reads one file of any kind into the import; false with the reason when
// it gives nothing.
bool ImportFile(const std::string& path, FileImport& import, std::string& description, bool& stations) {
  std::string bytes;
  std::string error;
  if (!platform::ReadHostFile(path, bytes, error)) {
    description = "cannot be read (" + error + ")";
    return false;
  }
  stations = false;
  switch (KindOfFile(bytes)) {
    case FileKind::Edi:
      description = ReadEdi(bytes, import);
      return true;
    case FileKind::Adif:
      description = ReadAdif(bytes, import);
      return true;
    case FileKind::Adx:
      description = ReadAdx(bytes, import);
      return true;
    case FileKind::CallHistory:
      stations = true;
      return ReadCallHistory(bytes, import, description);
    case FileKind::Contest:
      return ReadContest(path, import, description);
    case FileKind::Unknown:
      break;
  }
  if (IsBandLogName(platform::HostFileName(path))) {
    description = "a band log alone is not read: import its contest's parameter file (NAME.PAR)";
  } else {
    description = "not an EDI, ADIF or call-history file, nor a contest's parameter file";
  }
  return false;
}

// CALL_LOC.WKD with what the import learned, and CALL_LOC.OUT with the
// entries the logger leaves out (none: no such file).
void WriteSideFiles(const HistoryDatabase& database, platform::ReportLines& report) {
  std::string error;
  if (database.AgesChanged() && !refdata::WriteEntryAges(database.Ages(), error)) {
    report.Line(Printable(error, true) + ": when the entries were last worked is not kept.");
  }
  if (database.LeftOut().empty()) {
    std::optional<platform::FileFailure> failure =
        platform::TryFileOperation([](platform::FileWrites& writes) { (void)writes.Erase(LeftOutFileName); });
    if (failure) report.Line(Printable(failure->Text(), true) + ": the old list of the entries left out stays.");
    return;
  }
  if (!platform::ReplaceSideFile(LeftOutFileName, LeftOutText(database.LeftOut()), error)) {
    report.Line(Printable(error, true) + ": the list of the entries left out is not written.");
  }
}

}  // namespace

int RunImport(const ImportOptions& options, platform::ReportLines& report) {
  // A logger of this directory writes its database at its quit: an import
  // now would be lost then.
  platform::FileLock lock;  // held to the end of the import
  std::string heldBy;
  if (!refdata::LockDatabase(lock, "zentclog --import", heldBy)) {
    report.Line(std::string(refdata::CallLocFileName) + " is in use by " + Printable(heldBy, true) +
                ": quit that first; nothing imported.");
    return 1;
  }
  HistoryDatabase database;
  refdata::EntryAges ages;
  std::string agesError;
  if (!refdata::ReadEntryAges(ages, agesError)) {
    report.Line(Printable(agesError, true) + ": not read; the dates it held count as not known.");
  }
  if (platform::FileExists(refdata::CallLocFileName)) {
    database.Load(platform::ReadWholeFile(refdata::CallLocFileName), std::move(ages));
  } else {
    database.Load({}, std::move(ages));
  }
  FileCounts total;
  std::size_t refused = 0;
  uint64_t order = 0;
  for (std::size_t i = 0; i < options.files.size(); ++i) {
    const std::string& path = options.files[i];
    std::string name = platform::HostFileName(path);
    report.Progress("Importing " + std::to_string(i + 1) + " of " + std::to_string(options.files.size()) + ": " +
                    Printable(name, false));
    FileImport import(database, options.bands, order);
    std::string description;
    bool stations = false;
    if (!ImportFile(path, import, description, stations)) {
      report.Line(RefusedLine(path, description));
      ++refused;
      continue;
    }
    report.Line(FileLine(path, description, stations, import.counts));
    total += import.counts;
  }
  database.Finish(refdata::DbCapacity);
  if (database.Changed()) {
    // A command-line run: a database that cannot be written is the
    // run-time error that ends it (the old file stays as it was).
    std::optional<platform::FileFailure> failure = platform::TryFileOperation([&](platform::FileWrites& writes) {
      auto file = writes.Replace(refdata::CallLocFileName);
      file.Write(database.FileBytes());
      file.Commit();
    });
    if (failure) platform::RunError(*failure);
  }
  WriteSideFiles(database, report);
  report.Line(TotalLine(options.files.size(), refused, total));
  report.Line(DatabaseLine(database.EntryCount(), refdata::DbCapacity, database.Changed()));
  return refused == 0 ? 0 : 1;
}

}  // namespace history
