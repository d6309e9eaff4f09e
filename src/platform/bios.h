#pragma once
// The BIOS services the logger uses: the tick count since midnight, the
// real-time-clock date, a wait, and the BIOS data area (equipment word,
// COM and LPT base-address tables, keyboard flags, video mode and width).
#include <cstdint>

namespace platform {

// Normal timer ticks since midnight of the program's clock (18.2065 Hz;
// 1 573 040 ticks a day).
uint32_t TickCount();

// Today's date of the program's clock as BCD bytes.
struct RtcDate {
  uint8_t century = 0, year = 0, month = 0, day = 0;
};
RtcDate ReadRtcDate();

// Waits the given microseconds (with the manual timer, moves the fake clock).
void BiosWait(uint32_t microseconds);

// The BIOS data area at segment 0040h.
uint8_t BiosDataByte(uint16_t offset);
uint16_t BiosDataWord(uint16_t offset);
void SetBiosDataByte(uint16_t offset, uint8_t value);

inline constexpr uint16_t BdaComBase = 0x00;     // four words
inline constexpr uint16_t BdaLptBase = 0x08;     // three words
inline constexpr uint16_t BdaEquipment = 0x10;   // word
inline constexpr uint16_t BdaKeyboardFlags = 0x17;
inline constexpr uint16_t BdaVideoMode = 0x49;
inline constexpr uint16_t BdaScreenColumns = 0x4A;  // word

// The classic base addresses of COM1..COM4 and LPT1..LPT3.
inline constexpr uint16_t ClassicComBase[4] = {0x3F8, 0x2F8, 0x3E8, 0x2E8};
inline constexpr uint16_t ClassicLptBase[3] = {0x378, 0x278, 0x3BC};

// Fills the port tables and the equipment word: a port is listed only when
// a device is configured for it (the tables run up to the highest one
// configured; a gap before it holds base 0, which no register matches).
void SetInstalledPorts(const bool com[4], const bool lpt[3]);
void ResetBiosData();

}  // namespace platform
