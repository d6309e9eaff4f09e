#pragma once
// Lines out of the byte stream of a line-oriented server (a chat, a DX
// cluster, spoken to as over telnet). Telnet's commands (IAC ...) are taken
// out, a line ends at LF, CR LF or a lone CR, and NUL bytes are dropped.
// No line grows past the limit: a longer one is cut there and the rest of
// it, up to its end, is thrown away as it comes, so a server that sends a
// megabyte without a line end costs no more memory than one line.
//
// What came after the last line end waits as the partial line: a prompt
// such as "login: " ends no line, and the session answers it from there.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class LineSplitter {
 public:
  explicit LineSplitter(std::size_t limit) : limit_(limit) {}

  // Feeds bytes; line() gets each line completed by them, without its end.
  void Feed(std::string_view bytes, const std::function<void(std::string_view line)>& line);
  // The text after the last line end (cut to the limit).
  std::string_view Partial() const { return line_; }
  // Forgets everything (a new connection).
  void Reset();

 private:
  enum class Telnet { Data, Command, Option, Subnegotiation, SubnegotiationCommand };
  void Take(char c, const std::function<void(std::string_view line)>& line);

  std::size_t limit_;
  std::string line_;
  bool afterCr_ = false;        // the last line ended with CR: an LF next belongs to it
  Telnet telnet_ = Telnet::Data;
};

}  // namespace platform
