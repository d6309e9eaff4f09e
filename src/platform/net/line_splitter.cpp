#include "platform/net/line_splitter.h"

namespace platform {
namespace {

constexpr unsigned char Iac = 255, Sb = 250, Se = 240, Will = 251, Wont = 252, Do = 253, Dont = 254;

}  // namespace

void LineSplitter::Reset() {
  line_.clear();
  afterCr_ = false;
  telnet_ = Telnet::Data;
}

void LineSplitter::Feed(std::string_view bytes, const std::function<void(std::string_view line)>& line) {
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    switch (telnet_) {
      case Telnet::Data:
        if (byte == Iac) {
          telnet_ = Telnet::Command;
        } else {
          Take(c, line);
        }
        break;
      case Telnet::Command:
        if (byte == Iac) {
          telnet_ = Telnet::Data;
          Take(c, line);  // IAC IAC is the byte 255 itself
        } else if (byte == Will || byte == Wont || byte == Do || byte == Dont) {
          telnet_ = Telnet::Option;
        } else if (byte == Sb) {
          telnet_ = Telnet::Subnegotiation;
        } else {
          telnet_ = Telnet::Data;  // a two-byte command
        }
        break;
      case Telnet::Option: telnet_ = Telnet::Data; break;
      // A subnegotiation runs to IAC SE; what it holds is never kept.
      case Telnet::Subnegotiation:
        if (byte == Iac) telnet_ = Telnet::SubnegotiationCommand;
        break;
      case Telnet::SubnegotiationCommand:
        telnet_ = byte == Se ? Telnet::Data : Telnet::Subnegotiation;
        break;
    }
  }
}

void LineSplitter::Take(char c, const std::function<void(std::string_view line)>& line) {
  bool wasAfterCr = afterCr_;
  afterCr_ = false;
  if (c == '\0') return;
  if (c == '\n' && wasAfterCr) return;
  if (c == '\r' || c == '\n') {
    afterCr_ = c == '\r';
    line(line_);
    line_.clear();
    return;
  }
  if (line_.size() < limit_) line_.push_back(c);  // past the limit the rest of the line is dropped
}

}  // namespace platform
