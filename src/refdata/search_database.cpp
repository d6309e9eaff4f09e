#include "refdata/search_database.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/text_output.h"
#include "refdata/call_loc_database.h"
#include "screen/direct_output.h"
#include "screen/read_key_code.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"

namespace refdata {
namespace {

constexpr uint8_t Blue = 1, Green = 2, LightCyan = 11, LightRed = 12;
constexpr int ListRows = 22;
constexpr std::size_t TypedLength = 15;
constexpr char RightArrow = '\x1A';

std::string ReadSearchText() {
  screen::OpenWindow(50, 2, 75, 4, " SEARCH DBASE ", LightCyan, LightRed);
  platform::ClrScr();
  platform::GotoXY(3, 1);
  std::string text = screen::UpperAscii(platform::ReadLine(TypedLength));
  screen::CloseWindow();
  return text;
}

void ShowTooManyHits() {
  screen::OpenWindow(50, 2, 76, 6, " SEARCH INFO ", LightCyan, LightRed);
  screen::CursorShape(screen::CursorStyle::Hidden);
  platform::ClrScr();
  platform::WriteLn(" Over 150 hits!");
  platform::WriteLn(" Your search should be");
  platform::Write(" more precise...");
  (void)screen::ReadKeyCode();
}

// One hit: its number, call and locator, then its bands as eight digits
// (50 MHz first). Written straight into the cells, so that no byte of a
// damaged entry can move the cursor.
std::string HitLine(int number, const std::string& hit) {
  uint8_t bands = EntryBandSet(CallLocEntry(hit));
  std::string line = " " + platform::FormatInt(number, 3) + " " + hit.substr(0, std::min<std::size_t>(hit.size(), 14));
  line += std::string(" ") + RightArrow + " ";
  for (int bit = 0; bit < 8; ++bit) line += (bands >> bit & 1) != 0 ? '1' : '0';
  return line;
}

void ShowHitList(const std::vector<std::string>& hits) {
  auto count = static_cast<int>(hits.size());
  screen::OpenWindow(45, 2, 78, 25, " " + std::to_string(count) + " RECORDS FOUND ", LightCyan, LightRed);
  screen::CursorShape(screen::CursorStyle::Hidden);
  int top = 0;
  for (;;) {
    platform::ClrScr();
    for (int row = 1; row <= ListRows && top + row <= count; ++row) {
      screen::WriteAt(1, row, HitLine(top + row, hits[static_cast<std::size_t>(top + row - 1)]));
    }
    uint16_t key = screen::ReadKeyCode();
    if (key == screen::KeyCodeEsc) break;
    if ((key == screen::KeyCodeUp || key == screen::KeyCodePgUp) && top > 0) --top;
    if ((key == screen::KeyCodeDown || key == screen::KeyCodePgDn) && ListRows + top < count) ++top;
  }
}

}  // namespace

std::vector<std::string> FindDatabaseEntries(std::string_view text) {
  std::vector<std::string> hits;
  if (text.empty() || !DbLoaded) return hits;  // an empty text occurs at no position
  for (uint16_t i = 1; i <= DbCount && hits.size() < DbHitLimit; ++i) {
    std::string_view entry = CallLocDatabase[i].View();
    if (!entry.empty() && entry.front() == ';') continue;
    std::size_t at = entry.find(text);
    if (at == 0 || at == 8) hits.emplace_back(entry);
  }
  return hits;
}

void SearchDatabase(void (*restoreTypingCursor)()) {
  platform::TextBackground(Blue);
  std::vector<std::string> hits = FindDatabaseEntries(ReadSearchText());
  if (hits.size() >= DbHitLimit) {
    ShowTooManyHits();
  } else {
    ShowHitList(hits);
  }
  screen::CloseWindow();
  screen::FlushKeyboard();
  restoreTypingCursor();
  platform::TextBackground(Green);
}

}  // namespace refdata
