#include "platform/file_lock.h"
#include "refdata/call_loc_database.h"

namespace refdata {
namespace {

platform::FileLock databaseLock;  // the foreground's

}  // namespace

bool LockDatabase(platform::FileLock& lock, std::string_view program, std::string& heldBy) {
  std::string holder = std::string(program) + " (pid " + std::to_string(platform::ProcessId()) + ")";
  return lock.Take(DatabaseLockName, holder, heldBy) != platform::FileLock::Outcome::Held;
}

bool LockDatabase(std::string_view program, std::string& heldBy) { return LockDatabase(databaseLock, program, heldBy); }

void UnlockDatabase() { databaseLock.Release(); }

}  // namespace refdata
