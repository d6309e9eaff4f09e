#pragma once
// Text from the log in the page's formats. A call or a remark may hold any
// byte: code page 437 letters become their Unicode characters, control
// bytes become "?", and the markup characters are escaped.
#include <string>
#include <string_view>

namespace station_view {

// Safe inside an HTML or SVG element and inside a quoted attribute.
std::string EscapeXml(std::string_view cp437Text);
// A JSON string literal, quotes included.
std::string JsonString(std::string_view cp437Text);

}  // namespace station_view
