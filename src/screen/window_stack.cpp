#include "screen/window_stack.h"

#include <algorithm>
#include <utility>

#include "platform/video_memory.h"
#include "screen/direct_output.h"
#include "screen/frame.h"

namespace screen {
namespace {

// The top of the stack; foreground only.
std::unique_ptr<TextWindow> topWindow;

// Puts the span lo..hi (from 1) inside 1..limit: at least 3 cells, at most
// limit; moved, not shrunk, when it fits.
void FitSpan(int& lo, int& hi, int limit) {
  if (lo > hi) std::swap(lo, hi);
  int size = std::clamp(hi - lo + 1, 3, limit);
  lo = std::clamp(lo, 1, limit - size + 1);
  hi = lo + size - 1;
}

// The text window set to a window's outer rectangle.
void SetOuterTextWindow(const TextWindow& window, uint8_t attribute) {
  platform::SetTextState({static_cast<uint8_t>(window.left), static_cast<uint8_t>(window.top),
                          static_cast<uint8_t>(window.right), static_cast<uint8_t>(window.bottom), 1, 1,
                          attribute});
}

}  // namespace

void InitWindowStack() {
  // Unlink one by one, so a deep stack does not recurse in the destructors.
  while (topWindow) topWindow = std::move(topWindow->link);
}

void OpenWindow(int x1, int y1, int x2, int y2, std::string_view title, uint8_t titleAttr, uint8_t frameAttr) {
  FitSpan(x1, x2, platform::ScreenColumns);
  FitSpan(y1, y2, platform::ScreenRows);
  if (topWindow) SetTopFrameActive(false);

  auto window = std::make_unique<TextWindow>();
  window->savedState = platform::GetTextState();
  window->title = std::string(title.substr(0, std::min(title.size(), MaxTitleLength)));
  window->titleAttr = titleAttr;
  window->frameAttr = frameAttr;
  window->left = x1 - 1;
  window->top = y1 - 1;
  window->right = x2 - 1;
  window->bottom = y2 - 1;

  SetOuterTextWindow(*window, window->savedState.attribute);
  window->savedScreen.resize(static_cast<std::size_t>(WindowAreaSize()));
  SaveWindowArea(window->savedScreen);
  DrawFrame(window->title, DoubleFrame, titleAttr, frameAttr);

  window->link = std::move(topWindow);
  topWindow = std::move(window);
}

void CloseWindow() {
  if (!topWindow) return;
  // The saved cells go back to the window's own rectangle, even if the
  // caller left another text window current.
  SetOuterTextWindow(*topWindow, platform::TextAttr());
  RestoreWindowArea(topWindow->savedScreen);
  platform::SetTextState(topWindow->savedState);
  topWindow = std::move(topWindow->link);
  SetTopFrameActive(true);
}

void SetTopFrameActive(bool active) {
  if (!topWindow) return;
  const TextWindow& window = *topWindow;
  if (active) {
    DrawFrameAt(window.left, window.top, window.right, window.bottom, window.title, DoubleFrame, window.titleAttr,
                window.frameAttr);
  } else {
    DrawFrameAt(window.left, window.top, window.right, window.bottom, window.title, SingleFrame, window.frameAttr,
                window.frameAttr);
  }
}

const TextWindow* TopWindow() { return topWindow.get(); }

int OpenWindowCount() {
  int count = 0;
  for (const TextWindow* window = topWindow.get(); window != nullptr; window = window->link.get()) ++count;
  return count;
}

}  // namespace screen
