#include "core/notices_line.h"

#include <string>

#include "core/data/screen_layout.h"
#include "platform/notices.h"
#include "platform/text_output.h"

namespace core {

void ShowPlatformNotices() {
  std::optional<std::string> notice = platform::TakeFirstNotice();
  if (!notice) return;
  platform::TextState saved = platform::GetTextState();
  platform::Window(1, 25, 61, 25);
  platform::TextBackground(4);
  platform::TextColor(15);
  platform::ClrScr();
  platform::Write(" " + notice->substr(0, 59));
  platform::TextBackground(2);
  MakeLogWindowCurrent();
  platform::SetTextState(saved);
}

}  // namespace core
