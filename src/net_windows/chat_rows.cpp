/*
 * Lays out the chat window's rows as fixed-width coloured lines; Row pads each to the full
 * ChatWidth, so a shorter text wipes what stood there. Users pass through two steps: OrderedUsers
 * yields indexes into the user list and DrawUsers shows a slice of that order, so both need the
 * same unchanged list. Messages are wrapped and coloured by MessageRowsOf, from which DrawMessages
 * takes the rows for the current scroll. No state is kept here between calls.
 */
#include "net_windows/chat_rows.h"

#include <algorithm>

#include "logbook/band_log.h"
#include "net_windows/link_text.h"
#include "platform/text_output.h"
#include "screen/direct_output.h"
#include "screen/text_helpers.h"

namespace net_windows {
namespace {

constexpr uint8_t Plain = 0x17, Bright = 0x1F, ForUs = 0x4E, Ours = 0x1A, Server = 0x13, Heading = 0x1B,
                  Dupe = 0x18, Bar = 0x70, Good = 0x1A, Bad = 0x1C;
constexpr std::size_t TextIndent = 16;

void Row(int row, std::string_view text, uint8_t attr) {
  screen::FastWrite(1, row, screen::Padded(text.substr(0, ChatWidth), ChatWidth), attr);
}

// The text in pieces of at most width, broken at a blank where there is one.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> pieces;
  while (text.size() > width) {
    // The search begins at position width itself, so a word ending exactly there still fills the
    // piece and the blank after it is dropped. A blank at position 0 would give an empty piece;
    // the text is then cut hard at width.
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    pieces.emplace_back(text.substr(0, cut));
    text = text.substr(cut);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  // The remainder goes in even when empty, so there is at least one piece and a message without
  // text still takes a row.
  pieces.emplace_back(text);
  return pieces;
}

// Right-aligned; a negative value, meaning not known, becomes blanks. The max with 0 keeps a
// number wider than its column from turning into a huge unsigned fill count.
std::string Number(int value, int width) {
  std::string text = value < 0 ? std::string() : std::to_string(value);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') + text;
}

}  // namespace

// Sorts indexes and leaves the users where they are. With distances 120, -1 and 45 the result is
// 2, 0, 1.
std::vector<int> OrderedUsers(const std::vector<chat::ChatUser>& users, bool byAzimuth) {
  std::vector<int> order(users.size());
  for (std::size_t i = 0; i < users.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const chat::ChatUser& x = users[static_cast<std::size_t>(a)];
    const chat::ChatUser& y = users[static_cast<std::size_t>(b)];
    int keyX = byAzimuth ? x.azimuth : x.km, keyY = byAzimuth ? y.azimuth : y.km;
    // When just one of the two has no value, the one that has it goes first; a plain comparison
    // would put -1 at the top.
    if ((keyX < 0) != (keyY < 0)) return keyY < 0;
    if (keyX != keyY) return keyX < keyY;
    return x.call.View() < y.call.View();
  });
  return order;
}

std::vector<std::pair<std::string, uint8_t>> MessageRowsOf(const chat::ChatView& view, std::size_t wanted) {
  std::vector<std::pair<std::string, uint8_t>> rows;
  // Walks back from the newest message and stops once enough rows are gathered, so a long history
  // is not wrapped in full. The rows come out bottom up and are reversed at the end; the oldest
  // message may therefore lack its first rows.
  for (auto message = view.messages.rbegin(); message != view.messages.rend() && rows.size() < wanted; ++message) {
    std::string prefix, text = message->text;
    uint8_t attr = Plain;
    if (message->fromServer) {
      prefix = "     *** ";
      attr = Server;
    } else {
      // 5 for the time, 10 for the call and a blank make the 16 of TextIndent, where continuation
      // rows start too.
      prefix = screen::Padded(message->time.View(), 5) + screen::Padded(message->call.View(), 10) + " ";
      if (!message->to.Empty()) text = "(" + message->to.Str() + ") " + text;
      attr = message->forUs ? ForUs : message->call.View() == view.call ? Ours : Plain;
    }
    std::vector<std::string> pieces = Wrapped(text, ChatWidth - TextIndent);
    for (std::size_t k = pieces.size(); k-- > 0 && rows.size() < wanted;) {
      std::string head = k == 0 ? screen::Padded(prefix, TextIndent) : std::string(TextIndent, ' ');
      rows.emplace_back(head + pieces[k], attr);
    }
  }
  std::reverse(rows.begin(), rows.end());
  return rows;
}

void DrawMessages(const chat::ChatView& view, int scroll) {
  // Asks for the scrolled-off rows as well, then drops that many from the newest end. With 12 rows
  // in all and a scroll of 10, two are left and stand on rows 9 and 10 under blank ones.
  auto rows = MessageRowsOf(view, static_cast<std::size_t>(MessageRows + scroll));
  std::size_t shown = rows.size() > static_cast<std::size_t>(scroll) ? rows.size() - static_cast<std::size_t>(scroll) : 0;
  std::size_t first = shown > MessageRows ? shown - MessageRows : 0;
  int row = 1 + MessageRows - static_cast<int>(shown - first);
  for (int blank = 1; blank < row; ++blank) Row(blank, "", Plain);
  for (std::size_t i = first; i < shown; ++i) Row(row++, rows[i].first, rows[i].second);
}

void DrawUserHeading(const chat::ChatView& view, bool byAzimuth) {
  std::string heading = std::string(2, '\xC4') + " USERS " + std::to_string(view.users.size()) +
                        (byAzimuth ? " by azimuth " : " by QRB ") + std::string(2, '\xC4');
  // Cuts a long heading or fills a short one with the line character.
  heading.resize(ChatWidth, '\xC4');
  Row(11, heading, Heading);
  Row(12, " CALL         LOC      QRB  AZ  NAME           WORKED", Heading);
}

void DrawUsers(const chat::ChatView& view, const std::vector<int>& order, int top, int selected,
               const WorkedBands& worked) {
  for (int k = 0; k < UserRows; ++k) {
    int at = top + k;
    int row = FirstUserRow + k;
    if (at < 0 || at >= static_cast<int>(order.size())) {
      Row(row, "", Plain);
      continue;
    }
    const chat::ChatUser& user = view.users[static_cast<std::size_t>(order[static_cast<std::size_t>(at)])];
    uint8_t bands = worked.Of(user.call.View());
    std::string call = user.away ? "(" + user.call.Str() + ")" : user.call.Str();
    // The widths must match the heading on row 12: call from column 2, locator from 15, name from
    // 33, worked bands from 48.
    std::string line = " " + screen::Padded(call, 13) + screen::Padded(user.locator.View(), 6) + Number(user.km, 6) +
                       Number(user.azimuth, 4) + "  " + screen::Padded(user.name.View(), 14) + " " +
                       WorkedText(bands, core::CurrentBand);
    // The first match wins: the bar hides the other colours, and a user worked on the current band
    // looks the same whether away or not.
    uint8_t attr = at == selected                                 ? Bar
                   : WorkedBands::Has(bands, core::CurrentBand) ? Dupe
                   : user.away                                    ? Plain
                                                                  : Bright;
    Row(row, line, attr);
  }
}

void DrawStatus(const chat::ChatView& view) {
  std::string text = LinkText(view.link, view.server, "IN " + view.room + " AS " + view.call + "  " + view.server);
  uint8_t attr = view.link.State() == platform::LinkState::LoggedIn ? Good : Bad;
  if (!view.lastRefusal.empty()) {
    text = view.lastRefusal;
    attr = Bad;
  }
  Row(21, " " + text, attr);
}

void DrawInput(const std::string& input) {
  // Two cells go to the prompt and one to the cursor. Of 100 typed characters the last 75 show,
  // and the cursor stands in column 78.
  std::size_t room = ChatWidth - 3;
  std::string shown = input.size() > room ? input.substr(input.size() - room) : input;
  Row(InputRow, "> " + shown, Bright);
  platform::GotoXY(3 + static_cast<int>(shown.size()), InputRow);
}

void DrawKeys() {
  Row(23, " Enter send / take  F2 sked  F3 /CQ  Alt-A antenna  Tab order  Ctrl-PgUp/Dn  Esc", Heading);
}

}  // namespace net_windows
