/*
 * Sorts the command line into chat options and the rest, then reads the login from the owner's
 * file. All arguments are gone through before the options are checked against each other, so
 * different options may come in any order, and a repeated one takes its last value. The file is
 * read only when the chat is enabled; ParseChatAuth splits it and hands out call and password only
 * when both pass.
 */
#include "chat/chat_options.h"

#include <charconv>

#include "logbook/call_sign.h"
#include "platform/side_files.h"
#include "screen/text_helpers.h"

namespace chat {
namespace {

// substr stops at the end of a shorter text, which then compares unequal.
bool Starts(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view NextLine(std::string_view& rest, bool& found) {
  // Taken before the cut, so that an empty line can be told from the end of the text.
  found = !rest.empty();
  std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::string RoomName(int room) {
  switch (room) {
    case 1: return "50/70 MHz";
    case 2: return "144/432 MHz";
    case 3: return "Microwave";
    default: return "ROOM " + std::to_string(room);
  }
}

bool ParseChatAuth(std::string_view text, std::string& call, std::string& password, std::string& error) {
  std::string_view rest = text;
  bool found = false;
  std::string first = screen::UpperAscii(screen::Trimmed(NextLine(rest, found)));
  std::string_view second = NextLine(rest, found);
  // The call is trimmed and put in upper case, but the password keeps its spaces, as they may
  // belong to it.
  if (!found || first.empty() || second.empty()) {
    error = "the login call on the first line and the password on the second";
    return false;
  }
  if (!core::IsCallSign(first)) {
    error = "the first line is no call sign (the login call first, then the password)";
    return false;
  }
  for (char c : second) {
    // Without the cast a byte above 127 could be negative where char is signed, and be refused as
    // a control character.
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      error = "the password holds a control character";  // and no more of it is said
      return false;
    }
  }
  call = first;
  password = std::string(second);
  return true;
}

bool ParseChatOptions(const std::vector<std::string>& args, ChatOptions& options, std::vector<std::string>& rest,
                      std::string& error) {
  std::string authFile;
  bool authGiven = false, roomGiven = false;
  for (const std::string& arg : args) {
    if (arg == "--chat") {
      options.enabled = true;
      options.server = {std::string(UsualServer), UsualPort};
    } else if (Starts(arg, "--chat=")) {
      if (!platform::ParseHostPort(std::string_view(arg).substr(7), UsualPort, options.server, error)) {
        error = "--chat: " + error;
        return false;
      }
      options.enabled = true;
    } else if (Starts(arg, "--chat-room=")) {
      std::string_view text = std::string_view(arg).substr(12);
      int room = 0;
      auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), room);
      // from_chars stops at the first character that does not fit, so "2a" gives 2 with end one
      // short and is refused, as are an empty value, 0 and 21.
      if (text.empty() || problem != std::errc() || end != text.data() + text.size() || room < 1 ||
          room > HighestRoom) {
        error = "--chat-room: the room's number, 1-" + std::to_string(HighestRoom) + " (2 is 144/432 MHz)";
        return false;
      }
      options.room = room;
      roomGiven = true;
    } else if (Starts(arg, "--chat-auth=")) {
      authFile = arg.substr(12);
      authGiven = true;
    } else {
      rest.push_back(arg);
    }
  }
  if (!options.enabled) {
    // Without --chat the file is not opened, and a stray room or file option is an error instead
    // of passing unnoticed.
    if (authGiven || roomGiven) {
      error = "--chat-auth and --chat-room need --chat";
      return false;
    }
    return true;
  }
  if (!authGiven || authFile.empty()) {
    error = "--chat needs --chat-auth=FILE with the login call and the password";
    return false;
  }
  std::string text, reason;
  if (!platform::ReadOwnerOnlyFile(authFile, text, reason)) {
    error = "--chat-auth: " + reason;
    return false;
  }
  if (!ParseChatAuth(text, options.call, options.password, reason)) {
    // The reason names the rule that was broken and holds nothing of the file's text, so it can be
    // shown.
    error = "--chat-auth: " + authFile + ": " + reason;
    return false;
  }
  return true;
}

std::string ChatOptionsHelp() {
  return "  --chat[=HOST[:PORT]]   join the VHF chat at HOST (port 23000; without HOST\n"
         "                         the usual server, www.on4kst.info); the chat's\n"
         "                         protocol is plain text\n"
         "  --chat-room=N          the chat room to join (2 = 144/432 MHz, 1 = 50/70 MHz,\n"
         "                         3 = microwave)\n"
         "  --chat-auth=FILE       the chat's login call (first line) and password\n"
         "                         (second line); FILE readable by its owner only\n";
}

}  // namespace chat
