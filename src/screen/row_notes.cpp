#include "screen/row_notes.h"

#include <algorithm>

namespace screen {

bool RowNotes::StillShown(const Note& note, int row, int column) {
  return column >= note.first && column <= note.last &&
         platform::Video().Read(column - 1, row - 1) == note.drawn[static_cast<std::size_t>(column - note.first)];
}

void RowNotes::Clear(int row) {
  if (row < 1 || row > platform::ScreenRows) return;
  Note& old = notes_[row];
  for (int column = old.first; column <= old.last; ++column) {
    if (StillShown(old, row, column)) {
      platform::Video().Write(column - 1, row - 1, old.beneath[static_cast<std::size_t>(column - old.first)]);
    }
  }
  old = Note{};
}

void RowNotes::Show(int row, int first, int last, const std::function<void()>& draw) {
  if (row < 1 || row > platform::ScreenRows) {
    draw();
    return;
  }
  first = std::max(first, 1);
  last = std::min(last, platform::ScreenColumns);
  auto& video = platform::Video();
  Note& old = notes_[row];
  auto stillShown = [&](int column) { return StillShown(old, row, column); };

  Note now;
  now.first = first;
  now.last = last;
  for (int column = first; column <= last; ++column) {
    now.beneath.push_back(stillShown(column) ? old.beneath[column - old.first] : video.Read(column - 1, row - 1));
  }
  draw();
  for (int column = old.first; column <= old.last; ++column) {
    bool covered = column >= first && column <= last;
    if (!covered && stillShown(column)) video.Write(column - 1, row - 1, old.beneath[column - old.first]);
  }
  for (int column = first; column <= last; ++column) now.drawn.push_back(video.Read(column - 1, row - 1));
  old = std::move(now);
}

}  // namespace screen
