#include "platform/video_memory.h"

#include "platform/doorbell.h"

namespace platform {

namespace {
bool Inside(int column, int row) {
  return column >= 0 && column < ScreenColumns && row >= 0 && row < ScreenRows;
}
}  // namespace

Cell VideoMemory::Read(int column, int row) const {
  if (!Inside(column, row)) return MakeCell(' ', 0x07);
  return cells_[row * ScreenColumns + column].load(std::memory_order_relaxed);
}

void VideoMemory::Write(int column, int row, Cell cell) {
  if (!Inside(column, row)) return;
  if (cells_[row * ScreenColumns + column].exchange(cell, std::memory_order_relaxed) != cell) Changed();
}

void VideoMemory::WriteCharacter(int column, int row, uint8_t character) {
  if (!Inside(column, row)) return;
  auto& cell = cells_[row * ScreenColumns + column];
  Cell old = cell.load(std::memory_order_relaxed);
  Cell updated;
  do {
    updated = MakeCell(character, CellAttribute(old));
  } while (!cell.compare_exchange_weak(old, updated, std::memory_order_relaxed));
  if (old != updated) Changed();
}

void VideoMemory::SetCursor(int column, int row) {
  bool moved = cursorColumn_.exchange(column, std::memory_order_relaxed) != column;
  moved = (cursorRow_.exchange(row, std::memory_order_relaxed) != row) || moved;
  if (moved) Changed();
}

void VideoMemory::SetCursorLines(CursorLines lines) {
  bool changed = cursorStart_.exchange(lines.start, std::memory_order_relaxed) != lines.start;
  changed = (cursorEnd_.exchange(lines.end, std::memory_order_relaxed) != lines.end) || changed;
  if (changed) Changed();
}

CursorLines VideoMemory::Cursor() const {
  return {cursorStart_.load(std::memory_order_relaxed), cursorEnd_.load(std::memory_order_relaxed)};
}

void VideoMemory::SetDoorbell(Doorbell* doorbell) {
  doorbell_.store(doorbell, std::memory_order_release);
  if (doorbell != nullptr) doorbell->Ring();
}

void VideoMemory::Changed() {
  changes_.fetch_add(1, std::memory_order_acq_rel);
  if (!dirty_.exchange(true) && holds_.load() == 0) {
    if (Doorbell* bell = doorbell_.load(std::memory_order_acquire)) bell->Ring();
  }
}

void VideoMemory::HoldDoorbell() { holds_.fetch_add(1); }

// A change made while held rang no bell: the last release rings it. (A
// writer that saw the hold set dirty_ before it looked, so the release sees
// it dirty; one that looked after the release rang itself.)
void VideoMemory::ReleaseDoorbell() {
  if (holds_.fetch_sub(1) == 1 && dirty_.load()) {
    if (Doorbell* bell = doorbell_.load(std::memory_order_acquire)) bell->Ring();
  }
}

void VideoMemory::Reset() {
  for (auto& cell : cells_) cell.store(MakeCell(' ', 0x07), std::memory_order_relaxed);
  cursorColumn_ = 0;
  cursorRow_ = 0;
  cursorStart_ = 6;
  cursorEnd_ = 7;
  Changed();
}

VideoMemory& Video() {
  static VideoMemory screen;
  return screen;
}

}  // namespace platform
