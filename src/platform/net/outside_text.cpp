/*
 * Turns bytes from a remote sender into text that can be drawn in code page 437. CodePoints first
 * decodes the whole input, then CleanOutsideText walks the code points once; the Skip helpers take
 * an index just past an introducer and return the one where reading goes on. Nothing is kept
 * between calls, so each text must be handed over whole.
 */
#include "platform/net/outside_text.h"

#include <optional>
#include <vector>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr char32_t Esc = 0x1B, Bel = 0x07, Tab = 0x09, Del = 0x7F;
constexpr char32_t Csi8 = 0x9B, St8 = 0x9C;

// The code points of the bytes: UTF-8 where a sequence is valid (no
// overlong forms, no surrogates), otherwise the byte as Latin-1.
std::vector<char32_t> CodePoints(std::string_view bytes) {
  std::vector<char32_t> points;
  points.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t extra = 0;
    char32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      point = lead & 0x07u;
    }
    // A sequence cut off by the end of the text is not valid, so its bytes are read one by one as
    // Latin-1.
    bool valid = extra > 0 && i + extra < bytes.size();
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + k]);
      valid = (next & 0xC0) == 0x80;
      point = (point << 6) | (next & 0x3Fu);
    }
    // C0 and C1 are already kept out as leads, so only the longer forms need this: E0 80 AF would
    // give 2F, a slash, and is refused.
    bool overlong = (extra == 2 && point < 0x800) || (extra == 3 && point < 0x10000);
    bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (valid && !overlong && !surrogate && point <= 0x10FFFF) {
      points.push_back(point);
      i += extra + 1;
    } else {
      points.push_back(lead);
      ++i;
    }
  }
  return points;
}

bool StartsString(char32_t c) { return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_'; }
bool StringOpener8(char32_t c) { return c == 0x9D || c == 0x90 || c == 0x98 || c == 0x9E || c == 0x9F; }

// From i just past the introducer of a control string: past its end (BEL,
// ST or ESC \), or the end of the text.
std::size_t SkipString(const std::vector<char32_t>& points, std::size_t i) {
  while (i < points.size()) {
    char32_t c = points[i++];
    if (c == Bel || c == St8) return i;
    if (c == Esc) return i < points.size() && points[i] == '\\' ? i + 1 : i;
  }
  return i;
}

// From i just past CSI: past its final byte.
std::size_t SkipCsi(const std::vector<char32_t>& points, std::size_t i) {
  while (i < points.size() && points[i] >= 0x20 && points[i] <= 0x3F) ++i;
  return i < points.size() && points[i] >= 0x40 && points[i] <= 0x7E ? i + 1 : i;
}

}  // namespace

std::string CleanOutsideText(std::string_view bytes, std::size_t limit) {
  // Controls are looked for among code points, not bytes: C2 9B counts as CSI just as a lone 9B
  // does, while a 9B inside a longer valid character does not.
  std::vector<char32_t> points = CodePoints(bytes);
  std::string clean;
  std::size_t i = 0;
  // A pass adds at most one byte, so the result cannot run past the limit.
  while (i < points.size() && clean.size() < limit) {
    char32_t c = points[i++];
    if (c == Esc) {
      if (i >= points.size()) break;
      char32_t next = points[i];
      if (next == '[') {
        i = SkipCsi(points, i + 1);
      } else if (StartsString(next)) {
        i = SkipString(points, i + 1);
      } else {
        while (i < points.size() && points[i] >= 0x20 && points[i] <= 0x2F) ++i;  // intermediates
        if (i < points.size() && points[i] >= 0x30 && points[i] <= 0x7E) ++i;     // the final byte
      }
      continue;
    }
    if (c == Csi8) {
      i = SkipCsi(points, i);
      continue;
    }
    if (StringOpener8(c)) {
      i = SkipString(points, i);
      continue;
    }
    if (c == Tab) {
      clean.push_back(' ');
      continue;
    }
    // This stands after the introducer checks, because dropping only the 9B here would leave the
    // rest of its sequence, such as 31m, as text.
    if (c < 0x20 || c == Del || (c >= 0x80 && c <= 0x9F)) continue;
    if (c < 0x7F) {
      clean.push_back(static_cast<char>(c));
      continue;
    }
    std::optional<uint8_t> code = UnicodeToCp437(c);
    // A code below 128, or 255, lies outside the promised byte range and becomes '?' too.
    bool drawable = code && *code >= 128 && *code <= 254;
    clean.push_back(drawable ? static_cast<char>(*code) : '?');
  }
  return clean;
}

}  // namespace platform
