#pragma once
// A small model of a terminal screen that understands what the renderer
// writes (cursor moves, SGR colours, clear, cursor modes, synchronized
// frames, UTF-8 text), so tests and the key-to-screen benchmark can read
// back what a real terminal would show.
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

class TerminalScreenModel {
 public:
  explicit TerminalScreenModel(int columns = 80, int rows = 25);

  // Bytes written to the terminal; a sequence may be split across calls.
  void Feed(std::string_view bytes);

  // One row as UTF-8 text, counted from 0.
  std::string Row(int row) const;
  // The SGR parameters ("93;44") last set where this cell was drawn.
  std::string ColoursAt(int column, int row) const;
  // Frames closed so far (synchronized output ended).
  int FramesEnded() const { return framesEnded_; }
  bool CursorVisible() const { return cursorVisible_; }
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  // The last cursor style set (DECSCUSR), -1 before any.
  int CursorStyle() const { return cursorStyle_; }

 private:
  void Sequence(std::string_view parameters, char final);
  void Put(char32_t codePoint);

  int columns_, rows_;
  std::vector<char32_t> cells_;
  std::vector<std::string> colours_;
  std::string pending_;  // an unfinished escape sequence or UTF-8 character
  std::string sgr_;
  int cursorColumn_ = 0, cursorRow_ = 0;
  bool cursorVisible_ = true;
  int cursorStyle_ = -1;
  int framesEnded_ = 0;
};

}  // namespace terminal
