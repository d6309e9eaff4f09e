/*
 * Asks for a sked in a small form and stores it as a notebook record. MakeSked edits three fields
 * in turn, starting from the current band and SuggestedTime, and checks them only after the last
 * one. A valid form takes the next notebook slot, gets its remarks from SkedRemarks, is saved, and
 * offers the user's locator to the database.
 */
#include "net_windows/sked_note.h"

#include <string>

#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "net_windows/database_learning.h"
#include "platform/clock.h"
#include "platform/notices.h"
#include "platform/text_output.h"
#include "radio_data/band_plan.h"
#include "refdata/notebook.h"
#include "screen/direct_output.h"
#include "screen/edit_field.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"
#include "screen/window_stack.h"

namespace net_windows {
namespace {

constexpr uint8_t Red = 4;
constexpr int FieldColumn = 11;
constexpr int RemarksWidth = 19;

bool ValidTime(std::string_view time) {
  if (time.size() != 4) return false;
  for (char c : time) {
    if (c < '0' || c > '9') return false;
  }
  // The digit test above must come first, as this arithmetic relies on it; 2359 passes, 2400 and
  // 2160 do not.
  return (time[0] - '0') * 10 + (time[1] - '0') < 24 && (time[2] - '0') * 10 + (time[3] - '0') < 60;
}

// Ten minutes from now, on a whole five minutes.
std::string SuggestedTime() {
  platform::DateTime now = platform::DateTimeOf(platform::ProgramUtcNanoseconds() + 10LL * 60 * 1'000'000'000);
  // Rounds up: 21:47 plus ten minutes is 21:57, minute 60, and so 2200. A time already on five
  // minutes stays as it is.
  int minute = (now.minute + 4) / 5 * 5;
  int hour = now.hour;
  if (minute == 60) {
    minute = 0;
    hour = (hour + 1) % 24;
  }
  auto twoDigits = [](int value) { return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10); };
  return twoDigits(hour) + twoDigits(minute);
}

}  // namespace

std::string SkedRemarks(int band, std::string_view time, std::string_view word) {
  std::string remarks = std::string(core::BandTable[band].Label) + " " + std::string(time);
  std::string trimmed = screen::Trimmed(word);
  if (!trimmed.empty()) remarks += " " + trimmed;
  // A three-letter label, the time and two blanks take 9 characters, which leaves 10 for the word.
  return remarks.substr(0, RemarksWidth);
}

bool MakeSked(const chat::ChatUser& user) {
  platform::TextBackground(Red);
  screen::OpenWindow(14, 9, 67, 16, " SKED ", 0x4E, 0x4F);
  platform::TextColor(15);
  platform::ClrScr();
  std::string who = " " + screen::Padded(user.call.View(), 14) + screen::Padded(user.locator.View(), 8);
  if (user.km >= 0) who += std::to_string(user.km) + " km  " + std::to_string(user.azimuth) + "\xF8";
  screen::WriteAt(1, 1, who);
  screen::WriteAt(1, 3, " BAND");
  screen::WriteAt(1, 4, " TIME");
  screen::WriteAt(1, 5, " REMARKS");
  screen::WriteAt(1, 6, " Enter: next field, on the last one the sked   Esc: none");

  std::string fields[3] = {std::string(core::BandTable[core::CurrentBand].Label), SuggestedTime(), ""};
  const int widths[3] = {6, 5, 10};  // a cell more than the text, so that typing replaces it
  bool made = false;
  for (int field = 0; field >= 0;) {
    // All three fields are drawn again on each pass, so the one just left shows its trimmed text.
    for (int k = 0; k < 3; ++k) screen::WriteAt(FieldColumn, 3 + k, screen::Padded(fields[k], widths[k] + 1));
    screen::EditResult result = screen::EditField(FieldColumn, 3 + field, widths[field], fields[field]);
    fields[field] = screen::Trimmed(fields[field]);
    if (result == screen::EditResult::Esc) break;
    // Up goes back a field and stays on the first; a result other than Esc or Up moves on.
    if (result == screen::EditResult::Up) {
      field = field > 0 ? field - 1 : 0;
      continue;
    }
    if (field < 2) {
      ++field;
      continue;
    }
    // 0 means the name is no known band. The form then returns to the field at fault, the band
    // before the time, with the other entries kept.
    int band = radio::BandOfName(fields[0]);
    if (band == 0 || !ValidTime(fields[1])) {
      screen::Beep(300, 100);
      field = band == 0 ? 0 : 1;
      continue;
    }
    // Tested before the slot is taken; the slot numbered NotebookNoteLimit may still be used.
    if (refdata::NotebookNext > refdata::NotebookNoteLimit) {
      platform::PostNotice("NOTEBOOK FULL: SKED " + user.call.Str() + " NOT MADE");
      break;
    }
    refdata::NotebookRecord& note = refdata::Notebook[refdata::NotebookNext++];
    // Starts from an empty record so that nothing from the slot's earlier use remains in members
    // not set below.
    note = refdata::NotebookRecord{};
    note.NbCall = user.call.View();
    note.NbLoc = user.locator.View();
    // An unknown distance is negative in the chat and is stored as 0.
    note.NbQrb = static_cast<int16_t>(user.km > 0 ? user.km : 0);
    note.NbRemarks = SkedRemarks(band, fields[1], fields[2]);
    refdata::SaveNotebookOrWarn();
    (void)LearnChatLocator(user.call.View(), user.locator.View());
    platform::PostNotice("SKED " + user.call.Str() + " " + note.NbRemarks.Str() + " IN THE NOTEBOOK");
    made = true;
    break;
  }
  screen::CloseWindow();
  return made;
}

}  // namespace net_windows
