#include "screen/status_message.h"

#include <string>

#include "platform/text_output.h"
#include "screen/main_layout.h"
#include "screen/row_notes.h"
#include "screen/text_helpers.h"

namespace screen {

void ShowStatusMessage(int row, std::string_view text) {
  static RowNotes messages;
  std::string shown = UpperAscii(text.substr(0, 35));
  int last = 15 + static_cast<int>(shown.size());
  // A shorter message gives back what the longer one before it covered.
  messages.Show(row, 14, last, [&] {
    platform::Window(14, row, last, row);
    platform::TextBackground(5);
    platform::TextColor(15);
    platform::ClrScr();
    platform::Write(" " + shown);
  });
  MakeLogWindowCurrent();
}

}  // namespace screen
