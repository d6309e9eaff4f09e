// Any bytes from a chat server, in pieces as the network might cut them,
// through the line splitter into the session, with the clock moving: every
// message and user it reports holds only drawable text of bounded length,
// a call only when it is a call sign and a locator only when it is a full
// one; what it sends back is one line of printable text each time, and the
// password goes out at most once per connection and never into a report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "chat/chat_session.h"
#include "fuzz/working_directory.h"
#include "locator/geometry.h"
#include "logbook/call_sign.h"
#include "net_servers/session_script.h"
#include "platform/net/line_splitter.h"

namespace {

const std::string Password = "pw-Fuzz!";

bool Drawable(std::string_view text) {
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (!((b >= 32 && b <= 126) || (b >= 128 && b <= 254))) return false;
  }
  return true;
}

void Check(const chat::ChatEvent& event) {
  fuzzing::Require(event.reason.find(Password) == std::string::npos);
  const chat::ChatMessage& message = event.message;
  fuzzing::Require(Drawable(message.text) && message.text.size() <= chat::TextLimit);
  if (event.kind == chat::ChatEvent::Kind::Message && !message.fromServer) {
    fuzzing::Require(core::IsCallSign(message.call.View()));
    fuzzing::Require(message.to.Empty() || core::IsCallSign(message.to.View()));
    fuzzing::Require(Drawable(message.name.View()) && message.time.Size() == 4);
  }
  fuzzing::Require(event.users.size() <= chat::UserLimit);
  for (const chat::ChatUser& user : event.users) {
    fuzzing::Require(core::IsCallSign(user.call.View()));
    fuzzing::Require(user.locator.Empty() || locator::IsFullLocator(user.locator.View()));
    fuzzing::Require(Drawable(user.name.View()));
    fuzzing::Require(user.km >= -1 && user.azimuth >= -1 && user.azimuth < 360);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  net_testing::TestClock clock;
  net_testing::RecordingWriter out;
  chat::ChatSettings settings;
  settings.call = "SM5ABC";
  settings.password = Password;
  settings.contestCall = "SK5XY";
  settings.ownLocator = "JO89XI";
  settings.ownPosition = true;
  settings.ownLatitude = 59.35;
  settings.ownLongitude = 17.92;
  chat::ChatSession session(settings, [](chat::ChatEvent event) { Check(event); }, clock.Function());
  platform::LineSplitter splitter(512);
  session.Connected(out);
  int connections = 1;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first byte of each piece says how long the piece is and whether
  // time passes before it.
  while (!input.empty()) {
    auto lead = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    std::size_t length = std::min<std::size_t>(input.size(), 1 + (lead & 0x3F) * 4);
    if ((lead & 0x40) != 0) {
      clock.now += std::chrono::seconds(lead & 0x3F);
      std::string reason;
      if (session.NextTick() <= clock.now && !session.Tick(out, reason)) {
        session.Connected(out);  // dropped: the link connects again
        ++connections;
      }
    }
    if ((lead & 0x80) != 0) session.Send(std::string(input.substr(0, std::min<std::size_t>(length, 20))), out);
    splitter.Feed(input.substr(0, length), [&](std::string_view line) { session.LineReceived(line, out); });
    if (!splitter.Partial().empty()) session.PartialLine(splitter.Partial(), out);
    input.remove_prefix(length);
    std::string reason;
    if (!session.KeepConnection(reason)) {
      fuzzing::Require(reason.find(Password) == std::string::npos);
      break;
    }
  }
  int passwords = 0;
  for (const std::string& line : out.sent) {
    passwords += line == Password ? 1 : 0;
    fuzzing::Require(line.find('\r') == std::string::npos && line.find('\n') == std::string::npos);
    fuzzing::Require(line == Password || Drawable(line));
  }
  fuzzing::Require(passwords <= connections);
  return 0;
}
