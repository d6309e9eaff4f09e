#pragma once
// The Morse table and the steps by which KeyerTick walks through one
// character, one keyer tick per call.
//
// A character of n elements e1..en is keyed as the steps
//
//   step:  0    1     2    3    ...  2n-2   2n-1     2n
//          e1  gap   e2   gap   ...  en   char gap  NextChar
//
// where each element and gap lasts until its tick count is reached
// (ElementTick counts the ticks, ElementStep the steps).
#include <cstdint>

namespace keyer {

// The pattern of an upper-case character as dots and dashes (".-" for A),
// or nullptr for a character without one.
const char* MorsePattern(uint8_t character);

// The action of step for a character of the table (through KeyerActions).
void MorseStep(uint8_t character, uint8_t step);

// One tick of a gap: counts up to its length, then moves to the next step.
void ElementGap();
void CharGap();

// One tick of an element or gap of length limit: true on its last tick,
// when ElementTick starts again from 0 and ElementStep moves on.
bool CountElementTick(uint16_t limit);

}  // namespace keyer
