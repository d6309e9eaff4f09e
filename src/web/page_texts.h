#pragma once
// The texts of page/index.html, page/page.js and page/page.css, built in
// by CMake (page_texts.cpp.in).
#include <string_view>

namespace web {

extern const std::string_view IndexHtml;
extern const std::string_view PageJs;
extern const std::string_view PageCss;

}  // namespace web
