#pragma once
// The page's own files, built into the program: the server serves these
// and the data, nothing from the disk.
#include <string>
#include <string_view>

namespace web {

struct PageAsset {
  std::string_view path;
  std::string_view contentType;
  std::string text;
};

// Nothing for a path that is not one of them.
const PageAsset* FindPageAsset(std::string_view path);

}  // namespace web
