#include "screen/frame.h"

#include <algorithm>

#include "platform/text_output.h"
#include "platform/video_memory.h"

namespace screen {

void DrawFrameAt(int left, int top, int right, int bottom, std::string_view title, const FrameSet& frame,
                 uint8_t titleAttr, uint8_t frameAttr) {
  auto& video = platform::Video();
  auto put = [&](int column, int row, uint8_t character, uint8_t attribute) {
    video.Write(column, row, platform::MakeCell(character, attribute));
  };
  int width = right - left + 1;

  put(left, top, frame.topLeft, frameAttr);
  for (int c = left + 1; c < right; ++c) put(c, top, frame.top, frameAttr);
  put(right, top, frame.topRight, frameAttr);

  // The title stands over the top edge, centred, cut to fit between the corners.
  title = title.substr(0, std::min<std::size_t>({title.size(), MaxTitleLength, static_cast<std::size_t>(width - 2)}));
  int titleColumn = left + (width - static_cast<int>(title.size())) / 2;
  for (std::size_t i = 0; i < title.size(); ++i) {
    put(titleColumn + static_cast<int>(i), top, static_cast<uint8_t>(title[i]), titleAttr);
  }

  for (int r = top + 1; r < bottom; ++r) {
    put(left, r, frame.left, frameAttr);
    put(right, r, frame.right, frameAttr);
  }

  put(left, bottom, frame.bottomLeft, frameAttr);
  for (int c = left + 1; c < right; ++c) put(c, bottom, frame.bottom, frameAttr);
  put(right, bottom, frame.bottomRight, frameAttr);
}

void DrawFrame(std::string_view title, const FrameSet& frame, uint8_t titleAttr, uint8_t frameAttr) {
  platform::TextState state = platform::GetTextState();
  if (state.right - state.left < 2 || state.bottom - state.top < 2) return;
  DrawFrameAt(state.left, state.top, state.right, state.bottom, title, frame, titleAttr, frameAttr);
  ++state.left;
  ++state.top;
  --state.right;
  --state.bottom;
  state.cursorColumn = 1;
  state.cursorRow = 1;
  platform::SetTextState(state);
}

}  // namespace screen
