#include "station_view/markup.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp437.h"

namespace station_view {
namespace {

// The character a byte of the log stands for; control bytes and DEL are "?".
char32_t Shown(char c) {
  auto code = static_cast<uint8_t>(c);
  if (code < 32 || code == 127) return U'?';
  return code < 128 ? static_cast<char32_t>(code) : platform::Cp437ToUnicode(code);
}

}  // namespace

std::string EscapeXml(std::string_view cp437Text) {
  std::string out;
  out.reserve(cp437Text.size() + 8);
  for (char c : cp437Text) {
    switch (char32_t shown = Shown(c)) {
      case U'&': out += "&amp;"; break;
      case U'<': out += "&lt;"; break;
      case U'>': out += "&gt;"; break;
      case U'"': out += "&quot;"; break;
      case U'\'': out += "&#39;"; break;
      default: platform::AppendUtf8(out, shown);
    }
  }
  return out;
}

std::string JsonString(std::string_view cp437Text) {
  std::string out = "\"";
  for (char c : cp437Text) {
    char32_t shown = Shown(c);
    if (shown == U'"' || shown == U'\\') {
      out += '\\';
      out += static_cast<char>(shown);
    } else if (shown == U'<' || shown == U'>' || shown == U'&') {
      // Never markup, even where a page puts the text into HTML by mistake.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(shown));
      out += escaped;
    } else {
      platform::AppendUtf8(out, shown);
    }
  }
  return out + "\"";
}

}  // namespace station_view
