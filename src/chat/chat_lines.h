#pragma once
// The lines of the chat's telnet protocol, read one at a time. Every line
// is outside input: it is cleaned (platform/net/outside_text.h) before it
// is looked at, and a call or locator in it counts only when it is one.
//
//   2130Z DL1ABC Hans> pse sked 1296          a message to the room
//   2131Z DL1ABC Hans> (SM5ABC) 1296 at 2140?  a message to one user (all see it)
//   2132Z SM5ABC 144/432 MHz chat>             the prompt after a command of ours
//   DL1ABC      JO62QM  Hans                   a row of the user list
//   (OK1XYZ)    JN79HK  Pavel                  a user who is away
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/short_string.h"

namespace chat {

// How much of each part is kept.
inline constexpr std::size_t NameLimit = 20;
inline constexpr std::size_t TextLimit = 200;

struct ChatMessage {
  platform::ShortString<4> time;  // HHMM as the server stamped it
  platform::ShortString<14> call;  // the sender
  platform::ShortString<20> name;  // the sender's name as the chat has it
  platform::ShortString<14> to;    // the user a private message is for; empty for the room
  std::string text;                // at most TextLimit, without the (CALL) of a private message
  bool forUs = false;              // to us, or naming our call
  bool fromServer = false;         // a line of the server's own (a notice, an answer)
};

struct ChatUser {
  platform::ShortString<14> call;
  platform::ShortString<6> locator;  // a full locator, or empty
  platform::ShortString<20> name;
  bool away = false;
  int16_t km = -1;        // from the own station; -1 without a locator
  int16_t azimuth = -1;   // degrees 0..359; -1 without a locator
};

// The cleaned text of any line, cut to TextLimit.
std::string CleanLine(std::string_view line);
// A message of a user (something after its ">"), or nothing for any other line.
std::optional<ChatMessage> ParseMessageLine(std::string_view line);
// The prompt that ends the answer to a command of ours: our login call
// after the time, "chat>" at the end and no other ">".
bool IsPromptLine(std::string_view line, std::string_view ourCall);
// A row of the user list; nothing for a header or anything else.
std::optional<ChatUser> ParseUserRow(std::string_view line);
// Whether the text holds the call as a word of its own, in any case ("/"
// parts around it count as other words: SM5ABC/P names SM5ABC).
bool NamesCall(std::string_view text, std::string_view call);

}  // namespace chat
