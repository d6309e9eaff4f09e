#include "screen/main_layout.h"

#include "platform/text_output.h"

namespace screen {
namespace {
constexpr uint8_t Green = 2;
constexpr uint8_t Red = 4;
constexpr uint8_t White = 15;
}  // namespace

void MakeLogWindowCurrent() {
  platform::Window(LogWindowLeft, LogWindowTop, LogWindowRight, LogWindowBottom);
  platform::TextBackground(Green);
  platform::TextColor(White);
}

void MakeStatusPanelCurrent() {
  platform::Window(StatusPanelLeft, StatusPanelTop, StatusPanelRight, StatusPanelBottom);
  platform::TextBackground(Red);
  platform::TextColor(White);
}

}  // namespace screen
