#include <string>

#include "platform/format.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "refdata/call_loc_database.h"
#include "screen/direct_output.h"
#include "screen/speaker_and_keys.h"
#include "screen/window_stack.h"

namespace refdata {
namespace {

constexpr uint8_t LightCyan = 11;

// The bands of an entry as eight digits, 50 MHz first.
std::string BandDigits(uint8_t bands) {
  std::string digits;
  for (int bit = 0; bit < 8; ++bit) digits += (bands >> bit & 1) != 0 ? '1' : '0';
  return digits;
}

}  // namespace

void DeleteLastEntry() {
  if (DbCount == 0 || !DbLoaded) return;
  CallLocEntry& entry = CallLocDatabase[DbCount];
  screen::OpenWindow(12, 21, 50, 24, " DELETE LAST DB RECORD ", LightCyan, LightCyan);
  platform::ClrScr();
  // Written straight into the cells: the entry's bytes are shown, never obeyed.
  std::string_view text = entry.View();
  screen::WriteAt(1, 1, "  " + platform::FormatInt(DbCount, 4) + "  " + std::string(text.substr(0, 14)) + " -> " +
                            BandDigits(EntryBandSet(entry)));
  screen::WriteAt(1, 2, "            DELETE ? Y/N");
  platform::GotoXY(24, 2);
  uint8_t key = platform::ReadKey();
  if (key == 'Y' || key == 'y') {
    // Marked as a comment, it stays out of searches and out of the file.
    if (entry.length == 0) entry.length = 1;
    entry.chars[0] = ';';
    ForgetLineTail(DbCount);
    --DbCount;
    DbChanged = true;
  }
  screen::FlushKeyboard();
  screen::CloseWindow();
}

}  // namespace refdata
