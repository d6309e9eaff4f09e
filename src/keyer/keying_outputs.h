#pragma once
// The keyer's outputs: the key and PTT lines of the selected port, the
// sidetone, and the table of eight routines through which the ticks reach
// them. Selecting a port replaces the five port-dependent routines in one
// step under the interrupt lock, so a tick never runs a COM routine on an
// LPT register or the reverse.
//
//   line          COM (modem control, base + 4)   LPT (control, base + 2)
//   key down      bit 0 (DTR) set                 bit 3 (SELECT IN) cleared
//   key up        bit 0 cleared                   bit 3 set
//   PTT transmit  bit 1 (RTS) set                 bit 1 (AUTO FEED) cleared
//   PTT receive   bit 1 cleared                   bit 1 set
//
// (The LPT bits are inverted at the connector, so the active level is high
// on both kinds.) Every change is a read-modify-write of one bit.
#include <array>
#include <atomic>
#include <cstdint>

namespace keyer {

using KeyerAction = void (*)();

// The order of the table.
enum ActionIndex : int {
  PttOnAction,
  PttOffAction,
  CharGapAction,
  ElementGapAction,
  NextCharAction,
  DashAction,
  DotAction,
  AbortSendAction,
  ActionCount,
};
// Written by the foreground under the lock, called by the ticks.
inline std::array<std::atomic<KeyerAction>, ActionCount> KeyerActions{};

// Runs one entry of the table (the ticks, or the foreground under the lock).
inline void Act(ActionIndex action) { KeyerActions[action].load(std::memory_order_relaxed)(); }

enum class PortKindInUse : uint8_t { None, Com, Lpt };
// The port whose actions are installed, and its register.
inline std::atomic<PortKindInUse> SelectedPortKind{PortKindInUse::None};
inline std::atomic<uint16_t> KeyingRegisterInUse{0};

// CharGap, ElementGap and NextChar: installed once, never replaced.
void InstallPortIndependentActions();
// The five port-dependent routines with the register they drive.
void InstallComActions(uint16_t modemControlRegister);
void InstallLptActions(uint16_t controlRegister);
// No port: PTT does nothing, the elements count their ticks and sound the
// sidetone, AbortSend does only its common part.
void InstallNoPortActions();

// Stops everything at once: key up, sidetone off, CwSendBuffer emptied,
// the CQ loop held until F1. On an LPT port STROBE is driven low too.
void AbortSend();
// Caps Lock stops driving PTT; PttState flips. On SSB the next slow tick
// applies it.
void TogglePtt();
// Leaves the port with every line inactive: COM OUT2, DTR and RTS cleared;
// LPT key up, PTT receive, STROBE back to its idle level.
void ReleasePort();
// A port just selected: key up and PTT receive in one write (on an LPT port
// STROBE set too, as AbortSend leaves it), so that choosing a port never
// raises a line; the ticks drive them from there.
void DropKeyAndPtt();

// The sidetone of one element tick.
void SoundSidetone();

}  // namespace keyer
