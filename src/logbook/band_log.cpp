#include "logbook/band_log.h"

#include <algorithm>
#include <string>

#include "logbook/band_log_slots.h"
#include "platform/halt.h"

namespace core {
namespace {

// Slot 0 is unused, so slot i is record i; one slot behind the last record
// stays blank for the entry line of a full log. Records are made in steps
// of 2000 as the log grows.
constexpr int SlotStep = 2000;
std::vector<QsoRecord> slots;
std::string beyondCapacity;
std::set<int> waiting;
uint32_t generation = 0;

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

std::span<const QsoRecord> LoggedContacts() {
  if (NextIndex <= 1) return {};
  (void)Record(NextIndex - 1);  // the last one has its slot
  return {&Record(1), static_cast<std::size_t>(NextIndex - 1)};
}

void AllocateLog() {
  slots.assign(SlotStep + 2, QsoRecord{});
  FillBlank(1);
  beyondCapacity.clear();
  waiting.clear();
  NextIndex = 1;
  CurrentIndex = 1;
  ++generation;
}

uint32_t LogGeneration() { return generation; }

int LastSlot() { return static_cast<int>(slots.size()) - 1; }

void MakeRoomFor(int contacts) {
  if (contacts > MaxLogCapacity) contacts = MaxLogCapacity;
  int records = static_cast<int>(slots.size()) - 2;
  if (contacts <= records) return;
  if (contacts < records + SlotStep) contacts = std::min(records + SlotStep, MaxLogCapacity);
  std::size_t old = slots.size();
  slots.resize(static_cast<std::size_t>(contacts) + 2);
  FillBlank(old);
}

bool LogHasRoom() { return NextIndex <= LogCapacity; }

namespace detail {

void BlankSlotsFrom(int index) { FillBlank(static_cast<std::size_t>(index < 1 ? 1 : index)); }

std::string& RecordsBeyondCapacity() { return beyondCapacity; }

std::set<int>& WaitingContacts() { return waiting; }

}  // namespace detail
}  // namespace core
