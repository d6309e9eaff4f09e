#pragma once
// A text file read whole, line by line: a line ends at CR LF, LF or a lone
// CR, whatever the mix (platform/text_lines.h). A last 1Ah byte is the old
// end-of-file mark and is not text.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class TextReader {
 public:
  // A file of the working directory (a run-time error when it cannot be read).
  static TextReader Open(std::string_view name);
  static TextReader FromBytes(std::string bytes, std::string name = {});
  // False at the end of the file.
  bool ReadLine(std::string& line);
  bool AtEnd() const { return position_ >= bytes_.size(); }
  const std::string& Name() const { return name_; }

 private:
  TextReader(std::string bytes, std::string name);
  std::string bytes_;
  std::string name_;
  std::size_t position_ = 0;
};

}  // namespace platform
