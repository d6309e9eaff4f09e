#pragma once
// The status row of the chat window and the band map: what the link is
// doing, as one line.
#include <string>

#include "platform/net/link_status.h"

namespace net_windows {

// whenIn: the text while logged in ("IN 144/432 MHz AS SM5ABC ...").
std::string LinkText(const platform::LinkStatus& link, const std::string& server, const std::string& whenIn);

}  // namespace net_windows
