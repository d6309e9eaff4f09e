#include "terminal_screen_model.h"

#include <cstdlib>

#include "platform/cp437.h"

namespace terminal {

TerminalScreenModel::TerminalScreenModel(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows), U' '),
      colours_(static_cast<std::size_t>(columns * rows)) {}

void TerminalScreenModel::Feed(std::string_view bytes) {
  std::string data = pending_ + std::string(bytes);
  pending_.clear();
  std::size_t i = 0;
  while (i < data.size()) {
    unsigned char byte = static_cast<unsigned char>(data[i]);
    if (byte == 0x1B) {
      if (i + 1 >= data.size()) break;
      if (data[i + 1] != '[') {
        i += 2;  // a two-byte escape: nothing the renderer uses
        continue;
      }
      std::size_t end = i + 2;
      while (end < data.size() && !(data[end] >= 0x40 && data[end] <= 0x7E)) ++end;
      if (end >= data.size()) break;
      Sequence(std::string_view(data).substr(i + 2, end - i - 2), data[end]);
      i = end + 1;
      continue;
    }
    if (byte < 0x20 || byte == 0x7F) {
      ++i;  // CAN and friends move nothing here
      continue;
    }
    int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    if (i + static_cast<std::size_t>(length) > data.size()) break;
    char32_t codePoint = length == 1 ? byte : (byte & (0x7F >> length));
    for (int k = 1; k < length; ++k) codePoint = (codePoint << 6) | (static_cast<unsigned char>(data[i + k]) & 0x3F);
    Put(codePoint);
    i += static_cast<std::size_t>(length);
  }
  pending_ = data.substr(i);
}

void TerminalScreenModel::Sequence(std::string_view parameters, char final) {
  std::string text(parameters);
  if (final == 'H') {
    int row = 1, column = 1;
    if (!text.empty()) {
      row = std::atoi(text.c_str());
      auto semicolon = text.find(';');
      if (semicolon != std::string::npos) column = std::atoi(text.c_str() + semicolon + 1);
    }
    cursorRow_ = row - 1;
    cursorColumn_ = column - 1;
  } else if (final == 'J' && text == "2") {
    for (auto& cell : cells_) cell = U' ';
    for (auto& colour : colours_) colour.clear();
  } else if (final == 'm') {
    sgr_ = text;
  } else if (final == 'h' || final == 'l') {
    if (text == "?25") cursorVisible_ = final == 'h';
    if (text == "?2026" && final == 'l') ++framesEnded_;
  } else if (final == 'q' && !text.empty() && text.back() == ' ') {
    cursorStyle_ = std::atoi(text.c_str());
  }
}

void TerminalScreenModel::Put(char32_t codePoint) {
  if (cursorRow_ >= 0 && cursorRow_ < rows_ && cursorColumn_ >= 0 && cursorColumn_ < columns_) {
    std::size_t index = static_cast<std::size_t>(cursorRow_ * columns_ + cursorColumn_);
    cells_[index] = codePoint;
    colours_[index] = sgr_;
  }
  // No autowrap: the cursor stops at the last column.
  if (cursorColumn_ < columns_ - 1) ++cursorColumn_;
}

std::string TerminalScreenModel::Row(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    platform::AppendUtf8(text, cells_[static_cast<std::size_t>(row * columns_ + column)]);
  }
  return text;
}

std::string TerminalScreenModel::ColoursAt(int column, int row) const {
  return colours_[static_cast<std::size_t>(row * columns_ + column)];
}

}  // namespace terminal
