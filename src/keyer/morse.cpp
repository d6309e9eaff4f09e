#include "keyer/morse.h"

#include <array>
#include <cstring>

#include "keyer/keyer_state.h"
#include "keyer/keying_outputs.h"

namespace keyer {
namespace {

struct MorseEntry {
  char character;
  const char* pattern;
};

// The 43 keyable characters. "=" is dash dash dot dot dash dash.
constexpr MorseEntry MorseTable[] = {
    {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},      {'F', "..-."},
    {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},     {'N', "-."},     {'O', "---"},    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},    {'T', "-"},      {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},   {'Z', "--.."},   {'1', ".----"},  {'2', "..---"},  {'3', "...--"},  {'4', "....-"},
    {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},  {'9', "----."},  {'0', "-----"},
    {'?', "..--.."}, {'=', "--..--"}, {'/', "-..-."},
};
static_assert(std::size(MorseTable) == 39, "26 letters, 10 digits and ? = /");

// Indexed by character code, for the tick.
constexpr std::array<const char*, 256> PatternByCode = [] {
  std::array<const char*, 256> byCode{};
  for (const auto& entry : MorseTable) byCode[static_cast<uint8_t>(entry.character)] = entry.pattern;
  return byCode;
}();

}  // namespace

const char* MorsePattern(uint8_t character) { return PatternByCode[character]; }

void MorseStep(uint8_t character, uint8_t step) {
  const char* pattern = MorsePattern(character);
  if (pattern == nullptr) {
    Act(NextCharAction);
    return;
  }
  auto elements = static_cast<int>(std::strlen(pattern));
  if (step >= 2 * elements) {
    Act(NextCharAction);
  } else if (step == 2 * elements - 1) {
    Act(CharGapAction);
  } else if (step % 2 == 0) {
    Act(pattern[step / 2] == '.' ? DotAction : DashAction);
  } else {
    Act(ElementGapAction);
  }
}

bool CountElementTick(uint16_t limit) {
  uint16_t ticks = ElementTick.load(std::memory_order_relaxed);
  if (ticks < limit) {
    ElementTick.store(static_cast<uint16_t>(ticks + 1), std::memory_order_relaxed);
    return false;
  }
  ElementTick.store(0, std::memory_order_relaxed);
  ElementStep.store(static_cast<uint8_t>(ElementStep.load(std::memory_order_relaxed) + 1), std::memory_order_relaxed);
  return true;
}

void ElementGap() { CountElementTick(KeyerTiming.ElementGapTicks.load(std::memory_order_relaxed)); }

void CharGap() { CountElementTick(KeyerTiming.CharGapTicks.load(std::memory_order_relaxed)); }

}  // namespace keyer
