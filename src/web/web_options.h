#pragma once
// The station page from the command line:
//
//   --web=[ADDRESS:]PORT   serve the page on ADDRESS (127.0.0.1 unless given)
//   --web-token=FILE       the token a browser must give (first line of FILE,
//                          readable by its owner only); needed to bind any
//                          address but this computer's own
#include <string>
#include <vector>

#include "platform/sockets.h"

namespace web {

inline constexpr std::size_t MinimumTokenLength = 8;

struct WebOptions {
  bool enabled = false;
  platform::ListenAddress address;
  std::string token;  // empty: none asked for; never shown or logged
  int listenFd = -1;  // the socket main opened for the address
};

// Takes --web= and --web-token= out of args and leaves every other argument
// in rest. Reads the token file at once. False with a message for a bad
// option or file.
bool ParseWebOptions(const std::vector<std::string>& args, WebOptions& options, std::vector<std::string>& rest,
                     std::string& error);
std::string WebOptionsHelp();

// The token: the file's first line without its line end; at least
// MinimumTokenLength printable ASCII characters, no blanks.
bool ParseTokenText(std::string_view text, std::string& token, std::string& error);

inline WebOptions ConfiguredWeb;

}  // namespace web
