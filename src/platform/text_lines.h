#pragma once
// The lines of a text file. A line ends at CR LF, at a lone LF or at a lone
// CR, whatever the mix in one file, so that one odd line end never merges
// the lines around it. A missing last line end is fine.
//
// Some files hold a raw byte at a fixed place of a line (CALL_LOC.DAT's
// BandSet), which may be 0Ah or 0Dh. At that place (rawByteAt, counted from
// 0) a CR or LF is that byte when a line end or the end of the file follows
// it directly: "...\r\r\n", "...\n\r\n", "...\n\n", "...\n\r". A CR LF there
// is the line end; so is a CR or LF followed by anything else. Such a file
// that has LF lines cannot show a raw 0Dh in front of its LF: that reads as
// CR LF.
#include <cstddef>
#include <string_view>

namespace platform {

inline constexpr std::size_t NoRawByte = std::string_view::npos;

// The line that starts at position (false at the end of the bytes); moves
// position past the line and its end.
bool NextTextLine(std::string_view bytes, std::size_t& position, std::string_view& line,
                  std::size_t rawByteAt = NoRawByte);

// The bytes without the old end-of-file mark: a last 1Ah byte. In a file with
// a raw byte in its lines, a 1Ah is the mark only at the start of a line (at
// the end of one it may be that line's raw byte).
std::string_view WithoutEndOfFileMark(std::string_view bytes, std::size_t rawByteAt = NoRawByte);

// The lines of bytes that outlive it, one after the other.
class TextLines {
 public:
  explicit TextLines(std::string_view bytes, std::size_t rawByteAt = NoRawByte)
      : bytes_(WithoutEndOfFileMark(bytes, rawByteAt)), rawByteAt_(rawByteAt) {}
  bool Next(std::string_view& line) { return NextTextLine(bytes_, position_, line, rawByteAt_); }
  // Where the next line starts, in the bytes without the end-of-file mark.
  std::size_t Position() const { return position_; }
  std::string_view Rest() const { return bytes_.substr(position_); }

 private:
  std::string_view bytes_;
  std::size_t rawByteAt_;
  std::size_t position_ = 0;
};

}  // namespace platform
