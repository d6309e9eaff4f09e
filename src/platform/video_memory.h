#pragma once
// The colour text screen: 80 x 25 cells, each a 16-bit word with the
// character (code page 437) in the low byte and the attribute in the high
// byte, as in PC video memory. The foreground and the timer write cells;
// the console front-end reads them and is woken when something changed.
//
// Attribute: bits 0-3 foreground colour, bits 4-6 background, bit 7 blink.
#include <array>
#include <atomic>
#include <cstdint>

namespace platform {

class Doorbell;

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

using Cell = uint16_t;
constexpr Cell MakeCell(uint8_t character, uint8_t attribute) {
  return static_cast<Cell>(character | (attribute << 8));
}
constexpr uint8_t CellCharacter(Cell cell) { return static_cast<uint8_t>(cell & 0xFF); }
constexpr uint8_t CellAttribute(Cell cell) { return static_cast<uint8_t>(cell >> 8); }

// Cursor shape as the start and end scan lines of the PC text cursor;
// bit 5 of the start line hides the cursor.
struct CursorLines {
  uint8_t start = 6;
  uint8_t end = 7;
  bool Hidden() const { return (start & 0x20) != 0; }
};

class VideoMemory {
 public:
  // Cells are addressed by absolute column and row counted from 0.
  Cell Read(int column, int row) const;
  void Write(int column, int row, Cell cell);
  // Writes the character byte only, keeping the attribute (the clock does this).
  void WriteCharacter(int column, int row, uint8_t character);

  // Cursor position, absolute and counted from 0.
  void SetCursor(int column, int row);
  int CursorColumn() const { return cursorColumn_.load(std::memory_order_relaxed); }
  int CursorRow() const { return cursorRow_.load(std::memory_order_relaxed); }
  void SetCursorLines(CursorLines lines);
  CursorLines Cursor() const;

  // Grows by one for every change of a cell or of the cursor.
  uint64_t ChangeCount() const { return changes_.load(std::memory_order_acquire); }

  // The front-end's wake-up: rung once when the screen turns dirty; the
  // front-end calls TakeDirty() before it reads the cells for a frame.
  void SetDoorbell(Doorbell* doorbell);
  bool TakeDirty() { return dirty_.exchange(false, std::memory_order_acq_rel); }
  // Between Hold and Release (any thread, nested) the doorbell waits, so
  // cells written together reach the front-end as one change.
  void HoldDoorbell();
  void ReleaseDoorbell();

  // Blank screen (light grey on black), cursor home, normal shape.
  void Reset();

 private:
  void Changed();

  std::array<std::atomic<Cell>, ScreenColumns * ScreenRows> cells_{};
  std::atomic<int> cursorColumn_{0};
  std::atomic<int> cursorRow_{0};
  std::atomic<uint8_t> cursorStart_{6};
  std::atomic<uint8_t> cursorEnd_{7};
  std::atomic<uint64_t> changes_{0};
  std::atomic<bool> dirty_{true};
  std::atomic<int> holds_{0};
  std::atomic<Doorbell*> doorbell_{nullptr};
};

// The one screen of the machine.
VideoMemory& Video();

// Holds the screen's doorbell for its lifetime.
class HeldDoorbell {
 public:
  HeldDoorbell() { Video().HoldDoorbell(); }
  ~HeldDoorbell() { Video().ReleaseDoorbell(); }
  HeldDoorbell(const HeldDoorbell&) = delete;
  HeldDoorbell& operator=(const HeldDoorbell&) = delete;
};

}  // namespace platform
