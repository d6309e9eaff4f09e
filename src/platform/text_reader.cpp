#include "platform/text_reader.h"

#include <utility>

#include "platform/dos_names.h"
#include "platform/record_file.h"
#include "platform/text_lines.h"

namespace platform {

TextReader::TextReader(std::string bytes, std::string name) : bytes_(std::move(bytes)), name_(std::move(name)) {
  bytes_.resize(WithoutEndOfFileMark(bytes_).size());
}

TextReader TextReader::Open(std::string_view name) { return TextReader(ReadWholeFile(name), UpperDosName(name)); }

TextReader TextReader::FromBytes(std::string bytes, std::string name) { return TextReader(std::move(bytes), std::move(name)); }

bool TextReader::ReadLine(std::string& line) {
  std::string_view text;
  if (!NextTextLine(bytes_, position_, text)) return false;
  line = text;
  return true;
}

}  // namespace platform
