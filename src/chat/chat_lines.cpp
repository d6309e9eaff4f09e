/*
 * Turns single lines from the chat into messages, user rows or a yes to our prompt, each by its
 * own test and with nothing kept between calls. The parsers first clean the raw line into a local
 * string, cut views from it and copy the parts into the result before it goes. A line that fails a
 * test gives nothing, so the session can try the parsers in turn.
 */
#include "chat/chat_lines.h"

#include "locator/geometry.h"
#include "logbook/call_sign.h"
#include "platform/net/outside_text.h"
#include "screen/text_helpers.h"

namespace chat {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c); }

// "HHMMZ " at the start: the four digits.
std::optional<std::string_view> TimeStamp(std::string_view line) {
  // The six characters checked here also make the callers' substr(6) valid.
  if (line.size() < 6 || line[4] != 'Z' || line[5] != ' ') return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    if (!IsDigit(line[static_cast<std::size_t>(i)])) return std::nullopt;
  }
  return line.substr(0, 4);
}

std::string_view FirstWord(std::string_view text) { return text.substr(0, text.find(' ')); }

std::string_view AfterFirstWord(std::string_view text) {
  std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return {};
  std::size_t next = text.find_first_not_of(' ', space);
  return next == std::string_view::npos ? std::string_view() : text.substr(next);
}

std::string_view TrimmedView(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string CleanLine(std::string_view line) { return platform::CleanOutsideText(line, TextLimit + 40); }

std::optional<ChatMessage> ParseMessageLine(std::string_view raw) {
  std::string line = CleanLine(raw);
  std::optional<std::string_view> time = TimeStamp(line);
  if (!time) return std::nullopt;
  std::string_view rest = std::string_view(line).substr(6);
  // The first ">" ends the sender, so a later one stays in the text.
  std::size_t mark = rest.find('>');
  if (mark == std::string_view::npos) return std::nullopt;
  std::string_view sender = TrimmedView(rest.substr(0, mark));
  std::string call = screen::UpperAscii(FirstWord(sender));
  if (!core::IsCallSign(call)) return std::nullopt;
  ChatMessage message;
  message.time = *time;
  message.call = call;
  message.name = AfterFirstWord(sender);
  std::string_view text = TrimmedView(rest.substr(mark + 1));
  if (text.empty()) return std::nullopt;  // the prompt after a command has nothing after its ">"
  // "(CALL) text": for that user.
  if (text.size() > 2 && text.front() == '(') {
    // For "(SM5ABC) 1296 at 2140?" close is 7, to becomes SM5ABC and the text "1296 at 2140?".
    // Brackets that hold no call sign stay in the text, and the message is for the room.
    std::size_t close = text.find(')');
    std::string to = close == std::string_view::npos ? std::string() : screen::UpperAscii(text.substr(1, close - 1));
    if (core::IsCallSign(to)) {
      message.to = to;
      text = TrimmedView(text.substr(close + 1));
    }
  }
  message.text = std::string(text.substr(0, TextLimit));
  return message;
}

bool IsPromptLine(std::string_view raw, std::string_view ourCall) {
  std::string line = screen::Trimmed(CleanLine(raw));
  // In "2132Z SM5ABC 144/432 MHz chat>" the first ">" is also the last character; a message that
  // merely ends in "chat>" has an earlier one after its sender.
  if (!TimeStamp(line) || !line.ends_with("chat>") || line.find('>') + 1 != line.size()) return false;
  std::string_view rest = std::string_view(line).substr(6);
  return !ourCall.empty() && screen::UpperAscii(FirstWord(rest)) == screen::UpperAscii(ourCall);
}

std::optional<ChatUser> ParseUserRow(std::string_view raw) {
  std::string line = screen::Trimmed(CleanLine(raw));
  std::string_view view = line;
  std::string first = screen::UpperAscii(FirstWord(view));
  ChatUser user;
  // "(OK1XYZ)" becomes OK1XYZ and away; the size test keeps "()" from being taken for a bracketed
  // call.
  if (first.size() > 2 && first.front() == '(' && first.back() == ')') {
    user.away = true;
    first = first.substr(1, first.size() - 2);
  }
  if (!core::IsCallSign(first)) return std::nullopt;
  user.call = first;
  std::string_view rest = AfterFirstWord(view);
  std::string locator = screen::UpperAscii(FirstWord(rest));
  if (locator::IsFullLocator(locator)) {
    user.locator = locator;
    rest = AfterFirstWord(rest);
  } else if (locator::IsSquare(locator)) {
    rest = AfterFirstWord(rest);  // a square alone gives no distance to log
  }
  // A word that is neither a locator nor a square was not skipped, so it counts as part of the
  // name.
  user.name = TrimmedView(rest);
  return user;
}

bool NamesCall(std::string_view text, std::string_view call) {
  if (call.empty()) return false;
  std::string upper = screen::UpperAscii(text);
  std::string wanted = screen::UpperAscii(call);
  for (std::size_t at = upper.find(wanted); at != std::string::npos; at = upper.find(wanted, at + 1)) {
    // With SM5ABC wanted, "XSM5ABC SM5ABC" fails at 1 because of the X, and the search from 2
    // finds the whole word at 8.
    bool startsWord = at == 0 || !IsWordCharacter(upper[at - 1]);
    std::size_t end = at + wanted.size();
    bool endsWord = end == upper.size() || !IsWordCharacter(upper[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

}  // namespace chat
