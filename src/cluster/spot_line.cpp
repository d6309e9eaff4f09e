/*
 * Turns one line of cluster text into a Spot, or into nothing when its head, frequency or call
 * does not hold up. ParseSpotLine cleans the line, splits it at the colon and into words, then
 * finds the time from the end to mark off the comment. The locator is looked for in that comment
 * alone.
 */
#include "cluster/spot_line.h"

#include <vector>

#include "locator/geometry.h"
#include "logbook/call_sign.h"
#include "platform/net/outside_text.h"
#include "radio_data/band_plan.h"
#include "screen/text_helpers.h"

namespace cluster {
namespace {

constexpr std::size_t LineLimit = 160;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The words are views into text, which must outlive them; runs of blanks give no empty words.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    at = text.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    std::size_t end = text.find(' ', at);
    words.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    at = end == std::string_view::npos ? text.size() : end;
  }
  return words;
}

bool IsTime(std::string_view word) {
  return word.size() == 5 && (word[4] == 'Z' || word[4] == 'z') && IsDigit(word[0]) && IsDigit(word[1]) &&
         IsDigit(word[2]) && IsDigit(word[3]);
}

// Drops other characters instead of failing, and stops at 14, the room in Spot::spotter.
std::string SpotterOf(std::string_view text) {
  std::string spotter;
  for (char c : screen::UpperAscii(text)) {
    bool kept = (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '/' || c == '-' || c == '#';
    if (kept && spotter.size() < 14) spotter.push_back(c);
  }
  return spotter;
}

// The spotted station's locator in the comment.
std::string LocatorOf(const std::vector<std::string_view>& comment) {
  // Pairs are tried in all words before any lone locator. In "JO60RN<TR>JO70FD" the ">" is at 9,
  // so the six characters from 10 give JO70FD; a pair without a full second locator is passed
  // over.
  for (std::string_view word : comment) {
    std::size_t close = word.find('>');
    if (word.find('<') != std::string_view::npos && close != std::string_view::npos) {
      std::string second = screen::UpperAscii(word.substr(close + 1, 6));
      if (locator::IsFullLocator(second)) return second;
    }
  }
  for (std::string_view word : comment) {
    std::string upper = screen::UpperAscii(word);
    if (locator::IsFullLocator(upper)) return upper;
  }
  return {};
}

}  // namespace

std::optional<int64_t> KilohertzToHz(std::string_view text) {
  std::size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  // Nine digits of kHz stay below 10^12 Hz, far inside int64_t. "144300." is refused for its empty
  // fraction.
  if (whole.empty() || whole.size() > 9 || fraction.size() > 3 || (dot != std::string_view::npos && fraction.empty())) {
    return std::nullopt;
  }
  int64_t hz = 0;
  for (char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    hz = hz * 10 + (c - '0');
  }
  hz *= 1000;
  // The first decimal is worth 100 Hz, the next 10, then 1: "1296200.25" gives 1296200000 + 200 +
  // 50 = 1296200250.
  int64_t scale = 100;
  for (char c : fraction) {
    if (!IsDigit(c)) return std::nullopt;
    hz += (c - '0') * scale;
    scale /= 10;
  }
  return hz;
}

std::optional<Spot> ParseSpotLine(std::string_view raw) {
  std::string line = platform::CleanOutsideText(raw, LineLimit);
  if (line.size() < 6 || screen::UpperAscii(line.substr(0, 6)) != "DX DE ") return std::nullopt;
  std::string_view rest = std::string_view(line).substr(6);
  std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos || colon > 20) return std::nullopt;
  Spot spot;
  spot.spotter = SpotterOf(rest.substr(0, colon));
  // These views point into line, which lives until the return; what the spot keeps of the comment
  // is copied.
  std::vector<std::string_view> words = Words(rest.substr(colon + 1));
  if (words.size() < 2) return std::nullopt;
  std::optional<int64_t> hz = KilohertzToHz(words[0]);
  std::string call = screen::UpperAscii(words[1]);
  if (!hz || !core::IsCallSign(call)) return std::nullopt;
  spot.hz = *hz;
  spot.band = radio::BandOfFrequency(*hz);
  spot.call = call;
  // The comment runs to the time; what follows it is the spotter's.
  std::size_t end = words.size();
  // Searched from the end, and never into the frequency and call. With "144300.0 OK1ABC
  // JO60RN<TR>JO70FD 599 2130Z JO60" it stops at i = 5, so end is 4, the comment is two words, and
  // the spotter's JO60 stays out of it. Without a time the comment runs to the last word.
  for (std::size_t i = words.size(); i > 2; --i) {
    if (IsTime(words[i - 1])) {
      end = i - 1;
      spot.time = words[i - 1].substr(0, 4);
      break;
    }
  }
  std::vector<std::string_view> comment(words.begin() + 2, words.begin() + static_cast<std::ptrdiff_t>(end));
  // Taken from the whole words, before the comment is cut to CommentLimit, so a late locator still
  // counts.
  spot.locator = LocatorOf(comment);
  for (std::string_view word : comment) {
    if (!spot.comment.empty()) spot.comment += ' ';
    spot.comment += word;
  }
  if (spot.comment.size() > CommentLimit) spot.comment.resize(CommentLimit);
  return spot;
}

}  // namespace cluster
