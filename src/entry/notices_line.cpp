#include "entry/notices_line.h"

#include <string>
#include <utility>

#include "logbook/band_log.h"
#include "platform/notices.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"
#include "screen/row_notes.h"

namespace core {
namespace {

constexpr int NoticeRow = 25;
// Columns 1..61 of the row are the notice line: a blank, the text, a blank.
constexpr std::size_t LineWidth = 59;
constexpr std::string_view More = " ...";
constexpr std::string_view Continued = "... ";

screen::RowNotes notices;
std::string shownNotice;  // the notice (or its rest) the line shows; empty after a withdrawal

// The part of a notice that fits the line, and the rest (empty when it
// all fits): broken at the last space that leaves room for the mark that
// more follows; a word too long for that (a device path) is cut.
std::pair<std::string, std::string> FirstLine(const std::string& text) {
  if (text.size() <= LineWidth) return {text, ""};
  std::size_t room = LineWidth - More.size();
  std::size_t cut = text.rfind(' ', room);
  if (cut == std::string::npos || cut < room / 2) cut = room;
  std::size_t restStart = text.find_first_not_of(' ', cut);
  std::string rest = restStart == std::string::npos ? "" : text.substr(restStart);
  if (rest.empty()) return {text.substr(0, cut), ""};
  return {text.substr(0, cut) + std::string(More), std::string(Continued) + rest};
}

// Whether the line shows the notice of the contacts that wait to be stored:
// another notice hides it, and it comes back at the next key that finds no
// other notice to show.
bool waitingShown = false;

}  // namespace

void ShowPlatformNotices() {
  std::optional<std::string> notice = platform::TakeFirstNotice();
  std::string waiting = WaitingContactsNotice();
  bool again = !notice && !waiting.empty() && !waitingShown;
  if (again) notice = waiting;
  if (!notice) return;
  auto [line, rest] = FirstLine(*notice);
  // Shown again, a notice too long for the line shows its first part only.
  if (!rest.empty() && !again) platform::ReturnNotice(std::move(rest));
  shownNotice = *notice;
  waitingShown = !waiting.empty() && *notice == waiting;

  platform::TextState saved = platform::GetTextState();
  std::string shown = " " + line;
  // The whole notice line: no tail of the distance line or of an older
  // notice is left beside it to be read with it.
  int last = static_cast<int>(LineWidth) + 2;
  notices.Show(NoticeRow, 1, last, [&] {
    platform::Window(1, NoticeRow, last, NoticeRow);
    platform::TextBackground(4);
    platform::TextColor(15);
    platform::ClrScr();
    platform::Write(shown);
  });
  platform::TextBackground(2);
  screen::MakeLogWindowCurrent();
  platform::SetTextState(saved);
}

void WithdrawNotice(const std::string& text) {
  platform::WithdrawNotice(text);
  if (text.empty() || text != shownNotice) return;
  notices.Clear(NoticeRow);
  shownNotice.clear();
}

}  // namespace core
