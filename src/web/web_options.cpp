/*
 * Takes the page's options out of the command line and judges them together. All arguments are
 * gone through first and the combination is checked afterwards, so --web-token may stand before
 * --web. Then the token file is read and its first line tested, and last an address beyond
 * loopback is refused if there is no token.
 */
#include "web/web_options.h"

#include "platform/side_files.h"

namespace web {
namespace {

// substr stops at the end of text, so a text shorter than the prefix is simply unequal.
bool Starts(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool ParseTokenText(std::string_view text, std::string& token, std::string& error) {
  // Without a newline find gives npos, and the whole text is the line.
  std::string_view line = text.substr(0, text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() < MinimumTokenLength) {
    error = "the token on the first line, at least " + std::to_string(MinimumTokenLength) + " characters";
    return false;
  }
  for (char c : line) {
    // Holds for signed and unsigned char: a byte like 0xE9 is either negative or above '~'.
    if (c <= ' ' || c > '~') {
      error = "the token is printable ASCII without blanks";
      return false;
    }
  }
  token = std::string(line);
  return true;
}

bool ParseWebOptions(const std::vector<std::string>& args, WebOptions& options, std::vector<std::string>& rest,
                     std::string& error) {
  std::string tokenFile;
  bool tokenGiven = false;
  for (const std::string& arg : args) {
    if (Starts(arg, "--web=")) {
      std::string reason;
      // 6 is the length of "--web=", so "--web=8073" leaves "8073".
      if (!platform::ParseListenAddress(std::string_view(arg).substr(6), options.address, reason)) {
        error = "--web: " + reason + " (for example --web=8073 or --web=192.168.1.10:8073)";
        return false;
      }
      options.enabled = true;
    } else if (Starts(arg, "--web-token=")) {
      tokenFile = arg.substr(12);
      // Kept apart from the name, so that "--web-token=" with nothing behind it is refused and not
      // taken as absent.
      tokenGiven = true;
    } else {
      rest.push_back(arg);
    }
  }
  if (tokenGiven && !options.enabled) {
    error = "--web-token needs --web=[ADDRESS:]PORT";
    return false;
  }
  if (tokenGiven) {
    std::string text, reason;
    if (tokenFile.empty() || !platform::ReadOwnerOnlyFile(tokenFile, text, reason)) {
      error = "--web-token: " + (tokenFile.empty() ? std::string("which file?") : reason);
      return false;
    }
    if (!ParseTokenText(text, options.token, reason)) {
      error = "--web-token: " + tokenFile + ": " + reason;
      return false;
    }
  }
  if (options.enabled && options.token.empty() && !platform::IsLoopbackHost(options.address.host)) {
    error = "--web: " + options.address.host +
            " is reachable from other computers: give the token the page asks for with --web-token=FILE";
    return false;
  }
  return true;
}

std::string WebOptionsHelp() {
  return "  --web=[ADDRESS:]PORT            serve the station page read-only at\n"
         "                                  http://ADDRESS:PORT/ (127.0.0.1 unless given)\n"
         "  --web-token=FILE                the token the page asks for: FILE's first\n"
         "                                  line, chmod 600; needed for other addresses\n";
}

}  // namespace web
