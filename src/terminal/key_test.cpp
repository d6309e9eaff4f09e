#include "terminal/key_test.h"

#include <atomic>

#include "platform/interrupts.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "platform/video_memory.h"
#include "terminal/key_names.h"

namespace terminal {
namespace {

constexpr uint8_t TitleAttribute = 0x1F;      // white on blue
constexpr uint8_t TextAttribute = 0x07;       // light grey on black
constexpr uint8_t StateAttribute = 0x0E;      // yellow on black
constexpr uint8_t SeparatorAttribute = 0x08;  // dark grey on black
constexpr uint8_t HorizontalLine = 0xC4;

constexpr char CapsLockLabel[] = " Caps Lock, as the program sees it: ";
constexpr int CapsLockRow = 7;  // 1-based
constexpr int CapsLockColumn = sizeof CapsLockLabel;  // just after the label
constexpr int ListTop = 9;

// The user-tick handler shows the Caps Lock flag as it changes, while the
// foreground waits for keys. Written by the foreground around the test.
std::atomic<platform::InterruptHandler> previousUserTick{nullptr};
std::atomic<int> shownCapsLock{-1};

void ShowCapsLock(bool on) {
  const char* text = on ? "ON " : "off";
  for (int i = 0; i < 3; ++i) {
    platform::Video().Write(CapsLockColumn - 1 + i, CapsLockRow - 1,
                            platform::MakeCell(static_cast<uint8_t>(text[i]), StateAttribute));
  }
}

void UpdateCapsLock() {
  bool on = (platform::KeyboardFlags() & platform::CapsLockBit) != 0;
  if (shownCapsLock.exchange(on ? 1 : 0) != (on ? 1 : 0)) ShowCapsLock(on);
}

void CapsLockTick() {
  UpdateCapsLock();
  if (platform::InterruptHandler previous = previousUserTick.load()) previous();
}

// Hooks the user tick for the time of the test.
class UserTickHook {
 public:
  UserTickHook() {
    previousUserTick = platform::GetVector(platform::UserTickVector);
    platform::SetVector(platform::UserTickVector, CapsLockTick);
  }
  ~UserTickHook() { platform::SetVector(platform::UserTickVector, previousUserTick.load()); }
  UserTickHook(const UserTickHook&) = delete;
  UserTickHook& operator=(const UserTickHook&) = delete;
};

void WriteRow(int row, uint8_t attribute, const std::string& text) {
  platform::SetTextAttr(attribute);
  platform::GotoXY(1, row);
  platform::ClrEol();
  platform::Write(text);
}

void DrawScreen() {
  platform::Window(1, 1, platform::ScreenColumns, platform::ScreenRows);
  platform::SetTextAttr(TextAttribute);
  platform::ClrScr();
  WriteRow(1, TitleAttribute, " zentclog key test: the keys of this terminal as the logger reads them");
  WriteRow(3, TextAttribute, " Each key you press is shown below with its code and its name: an ordinary");
  WriteRow(4, TextAttribute, " key as its character code, an extended key as 0;scan code. A key that shows");
  WriteRow(5, TextAttribute, " nothing is taken by the terminal or the desktop before it gets here.");
  WriteRow(6, TextAttribute, " Esc twice in a row ends the test.");
  WriteRow(CapsLockRow, TextAttribute, CapsLockLabel);
  WriteRow(ListTop - 1, SeparatorAttribute, std::string(platform::ScreenColumns, static_cast<char>(HorizontalLine)));
  shownCapsLock = -1;
  UpdateCapsLock();
  platform::Window(1, ListTop, platform::ScreenColumns, platform::ScreenRows);
  platform::SetTextAttr(TextAttribute);
  platform::Video().SetCursorLines({0x20, 0x20});
}

}  // namespace

std::string KeyTestLine(uint8_t character, uint8_t scan) {
  if (character == 0) return "0;" + std::to_string(scan) + "  " + ExtendedKeyName(scan);
  return std::to_string(character) + "  " + CharacterKeyName(character);
}

int RunKeyTest() {
  UserTickHook hook;
  DrawScreen();
  bool lastWasEsc = false;
  for (;;) {
    uint8_t character = platform::ReadKey();
    uint8_t scan = character == 0 ? platform::ReadKey() : 0;
    platform::Write(" " + KeyTestLine(character, scan));
    platform::WriteLn();
    UpdateCapsLock();
    bool isEsc = character == platform::ascii::Esc;
    if (isEsc && lastWasEsc) break;
    lastWasEsc = isEsc;
  }
  platform::Video().SetCursorLines({6, 7});
  return 0;
}

}  // namespace terminal
