#pragma once
// The keyer's shared state: what the foreground, the fast timer tick
// (KeyerTick, 200.3 Hz, ten ticks of every eleven) and the slow tick
// (SlowTick, 18.2 Hz, the eleventh) have in common.
//
// The threading rule, one sentence: the ticks run on the timer thread with
// the interrupt lock held, so every value they touch is either an atomic
// below or marked "guarded", which the foreground reads and writes only
// inside a platform::InterruptGuard (the texts: a tick must never see half
// a copy). Values marked "foreground" are never touched by a tick.
//
// Each line gives: who writes it, its unit, its start-up value.
#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "platform/short_string.h"

namespace keyer {

using platform::ShortString;

// The character that closes a CQ text; never typed on the keyboard.
inline constexpr char EndOfCqMarker = '\xFF';
inline constexpr std::size_t SendBufferCapacity = 255;

// --- Timer engine -----------------------------------------------------------
// Characters waiting to be keyed; the first is the one being keyed.
// Guarded: the foreground appends and replaces, KeyerTick takes from the
// front and inserts macros there, SlowTick refills it for the CQ loop. Empty.
inline ShortString<SendBufferCapacity> CwSendBuffer;
inline std::atomic<uint8_t> KeyerVector{0xFD};     // foreground (start-up) · vector number · FindFreeVector
inline std::atomic<uint16_t> FastTickCount{0};     // FastTick · place in the 11-tick cycle · 0
inline std::atomic<bool> TimerActive{false};       // FastTick, start-up · false inside a fast tick · false
inline std::atomic<uint8_t> ElementStep{0};        // KeyerTick, foreground · element or gap of the character · 0
inline std::atomic<uint16_t> ElementTick{0};       // KeyerTick, foreground · keyer ticks in that element · 0
inline std::atomic<int32_t> SendWaitTicks{0};      // SlowTick, foreground · slow ticks with text waiting · 0
inline std::atomic<uint8_t> PttState{0};           // SlowTick, TogglePtt · 1 transmit, 0 receive · 0
inline std::atomic<bool> CapsLockPttOff{false};    // foreground · Caps Lock no longer drives PttState · false
inline std::atomic<bool> CqLoopOn{false};          // foreground · CQ repetition enabled · false
inline std::atomic<bool> CqLoopPaused{false};      // AbortSend, SlowTick, F1 · repetition held · false
inline std::atomic<int32_t> CqLoopCounter{0};      // SlowTick, KeyerTick, foreground · slow ticks since the CQ ended · 0
inline std::atomic<int32_t> CqLoopDelay{0};        // foreground · silence between CQ calls, slow ticks · 0
inline std::atomic<uint8_t> ClockTickCount{0};     // SlowTick · slow ticks since the clock was drawn · 0
inline std::atomic<bool> TxIndicatorHold{false};   // foreground · TX/RX letter and clock not drawn while set · false
inline std::atomic<bool> ActivityCounting{true};   // foreground · ActiveTimeTicks counts while set · true
// The logging core's OperatingMode as the ticks see it (1 SSB, 2 CW):
// PublishEntryLine copies it before every key the entry line reads. 1.
inline std::atomic<uint8_t> TickOperatingMode{1};

// --- Element timing ----------------------------------------------------------
inline std::atomic<uint8_t> CwSpeed{22};           // foreground · words per minute · 22
inline std::atomic<uint8_t> CwAccel{0};            // foreground · WPM added inside "+" ... "-" · 0
inline std::atomic<uint16_t> DashWeight{600};      // foreground · dash length numerator (ratio x 200) · 600
inline std::atomic<double> DotSpaceRatio{1.0};     // foreground · element gap factor · 1.0

// Element lengths in keyer ticks, recomputed by SetSpeed (foreground, and
// KeyerTick for "+" and "-"); read by the element actions. Speed 22.
struct Timing {
  std::atomic<uint16_t> DotTicks{9};
  std::atomic<uint16_t> DashTicks{27};
  std::atomic<uint16_t> ElementGapTicks{6};
  std::atomic<uint16_t> CharGapTicks{27};
};
inline Timing KeyerTiming;

// --- Keying outputs ----------------------------------------------------------
inline std::atomic<bool> SidetoneOn{true};         // foreground · speaker sounds with the key · true
inline std::atomic<uint16_t> SidetoneHz{500};      // foreground · sidetone pitch, Hz · 500
inline ShortString<4> PortName;                    // foreground · "COM1".."LPT3", empty for none · empty

// The ports the BIOS data area lists (foreground, read at start-up):
// ComBase[1..ComPortCount], LptBase[1..LptPortCount]; a base of 0 is a gap.
inline uint8_t ComPortCount = 0;
inline uint8_t LptPortCount = 0;
inline std::array<uint16_t, 5> ComBase{};
inline std::array<uint16_t, 4> LptBase{};

// --- Messages and macros -----------------------------------------------------
// F1..F10 at 1..10. Guarded for writing (SlowTick reads F1 for the CQ
// loop): change them with SetCwMessage. Empty.
inline std::array<ShortString<50>, 11> CwMessages{};
// The serial number to be keyed, prepared when a message is queued. Guarded
// for writing (ExpandMacro reads it). Empty.
inline ShortString<4> SerialText;
inline std::atomic<bool> AbbrevOn{true};           // foreground · 9 -> N and 0 -> T in numbers · true
// Letters typed into the call field after INS, keyed by "#". Guarded:
// the call field appends, InsertCorrectedCall empties it. Empty.
inline ShortString<4> CorrectedCall;
inline bool CorrectedCallCollect = false;          // foreground · CorrectedCall takes typed letters · false
// Per contact (foreground; ClearContactFlags after each stored contact):
inline bool ExchangeSent = false;                  // INS queued the exchange
inline bool CallCorrected = false;                 // the call was changed after INS
inline bool SendF3AfterLog = false;                // the entry was ended with "+"

// Every start-up value above, the port-independent actions and the no-port
// actions installed, the port tables read from the BIOS data area, the Caps
// Lock flag cleared, KeyerVector found. The timer is not installed.
void ResetKeyer();

// True when nothing waits in CwSendBuffer (reads it under the lock).
bool SendBufferEmpty();
// Replaces message k (1..10), cut to 50 characters, under the lock.
void SetCwMessage(int k, std::string_view text);
// ExchangeSent, CallCorrected and SendF3AfterLog cleared (after each contact).
void ClearContactFlags();

}  // namespace keyer
