#pragma once
// One-line notes written over part of a screen row (the status message, the
// platform's notices). Each row remembers what its last note covered, so
// the next note there gives back the cells the longer one took and the new
// one does not: as they were before, and only where they still show the
// old note (whatever was drawn over it since stays).
#include <array>
#include <functional>
#include <vector>

#include "platform/video_memory.h"

namespace screen {

class RowNotes {
 public:
  // draw writes the note into screen columns first..last (from 1) of the
  // screen row (from 1).
  void Show(int row, int first, int last, const std::function<void()>& draw);
  // The row's note is taken back: the cells that still show it are given
  // back as they were before it.
  void Clear(int row);

 private:
  struct Note {
    int first = 0;
    int last = -1;
    std::vector<platform::Cell> drawn;    // what the note wrote, first..last
    std::vector<platform::Cell> beneath;  // what was there before it
  };
  // Whether the screen's cell of the row still shows the note's.
  static bool StillShown(const Note& note, int row, int column);
  std::array<Note, platform::ScreenRows + 1> notes_{};
};

}  // namespace screen
