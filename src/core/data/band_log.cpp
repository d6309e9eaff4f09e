#include "core/data/band_log.h"

#include <string>

#include "core/data/band_log_slots.h"
#include "platform/halt.h"

namespace core {
namespace {

// Slot 0 is unused, so slot i is record i; one slot behind the capacity
// stays blank for the entry line of a full log.
std::vector<QsoRecord> slots;
std::string beyondCapacity;

constexpr int RangeCheckError = 201;

void FillBlank(std::size_t from) {
  for (std::size_t i = from; i < slots.size(); ++i) slots[i] = BlankRecord(static_cast<int>(i));
}

}  // namespace

QsoRecord& Record(int index) {
  if (index < 1 || static_cast<std::size_t>(index) >= slots.size()) {
    platform::RunError(RangeCheckError, "", "contact " + std::to_string(index) + " is not a slot of the log");
  }
  return slots[static_cast<std::size_t>(index)];
}

void AllocateLog() {
  LogCapacity = DefaultLogCapacity;
  slots.assign(DefaultLogCapacity + 2, QsoRecord{});
  FillBlank(1);
  beyondCapacity.clear();
  NextIndex = 1;
  CurrentIndex = 1;
}

bool LogHasRoom() { return NextIndex <= LogCapacity; }

namespace detail {

void GrowLog(int contacts) {
  if (contacts > MaxLogCapacity) contacts = MaxLogCapacity;
  if (contacts <= LogCapacity) return;
  std::size_t old = slots.size();
  LogCapacity = static_cast<uint16_t>(contacts);
  slots.resize(static_cast<std::size_t>(contacts) + 2);
  FillBlank(old);
}

void BlankSlotsFrom(int index) { FillBlank(static_cast<std::size_t>(index < 1 ? 1 : index)); }

std::string& RecordsBeyondCapacity() { return beyondCapacity; }

std::vector<QsoRecord>& Slots() { return slots; }

}  // namespace detail
}  // namespace core
