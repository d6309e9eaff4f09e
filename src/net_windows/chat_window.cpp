/*
 * Runs the chat window as a loop of its own: draw when the chat's generation has moved or a key
 * was handled, then wait for a key or a wake-up. Keys change the typed line, the bar or the
 * scroll, and a taken user leaves through picked_, the result of Run. order_ holds indexes into
 * view.users, so EnsureOrdered has to run before it is used once events may have changed the list.
 * The sort order, the typed line and the call under the bar outlive the window; the scroll and the
 * worked bands start anew at each opening.
 */
#include "net_windows/chat_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "chat/chat_client.h"
#include "chat/chat_view.h"
#include "keyer/keyer_state.h"
#include "net_windows/chat_rows.h"
#include "net_windows/database_learning.h"
#include "net_windows/sked_note.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "radio/antenna.h"
#include "screen/window_stack.h"

namespace net_windows {
namespace {

namespace ascii = platform::ascii;
namespace scan = platform::scan;

constexpr std::size_t InputLimit = 160;

// What the window keeps from one opening to the next.
struct ChatWindowState {
  bool byAzimuth = false;
  std::string input;
  std::string selectedCall;
};

ChatWindowState& Kept() {
  static ChatWindowState state;
  return state;
}

class ChatWindow {
 public:
  std::optional<PickedStation> Run() {
    chat::ChatView& view = chat::WindowView();
    view.windowOpen = true;
    view.lastRefusal.clear();
    keyer::SetTxIndicatorHold(true);
    platform::TextBackground(1);
    screen::OpenWindow(1, 1, 80, 25, " CHAT " + view.room + " ", 0x1E, 0x1B);
    platform::ClrScr();
    // One off the current generation, so the first pass counts as a change and draws.
    uint64_t drawn = view.generation - 1;
    while (open_) {
      if (view.generation != drawn || changed_) {
        drawn = view.generation;
        changed_ = false;
        Draw(view);
      }
      // The wait also ends when the generation differs from the one drawn. No key is there to read
      // then, so the loop goes back to redraw.
      if (!platform::WaitForKeyOrWake([&] { return chat::View().generation != drawn; })) continue;
      Key(view, platform::ReadKey());
    }
    screen::CloseWindow();
    keyer::SetTxIndicatorHold(false);
    view.windowOpen = false;
    return picked_;
  }

 private:
  // The order follows the list; the bar stays on the same user.
  void EnsureOrdered(const chat::ChatView& view) {
    // Sorting is skipped while neither the list nor the sort key has changed, which makes the call
    // cheap enough for each key and each redraw.
    if (view.usersGeneration == orderedGeneration_ && Kept().byAzimuth == orderedByAzimuth_) return;
    order_ = OrderedUsers(view.users, Kept().byAzimuth);
    // The bar falls back to the first user when the remembered call has left the list.
    selected_ = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
      if (view.users[static_cast<std::size_t>(order_[i])].call.View() == Kept().selectedCall) {
        selected_ = static_cast<int>(i);
      }
    }
    orderedGeneration_ = view.usersGeneration;
    orderedByAzimuth_ = Kept().byAzimuth;
  }

  void Draw(const chat::ChatView& view) {
    EnsureOrdered(view);
    selected_ = std::clamp(selected_, 0, std::max(0, static_cast<int>(order_.size()) - 1));
    if (selected_ < top_) top_ = selected_;
    // Moves the list just far enough to show the bar: with top_ 0 and the bar on 12, top_ becomes
    // 5 and users 5 to 12 are visible.
    if (selected_ >= top_ + UserRows) top_ = selected_ - UserRows + 1;
    top_ = std::clamp(top_, 0, std::max(0, static_cast<int>(order_.size()) - UserRows));
    // Remembered by call, since an index means another user after the next sort.
    if (const chat::ChatUser* user = Selected(view)) Kept().selectedCall = user->call.Str();
    platform::TextBatch batch;
    DrawMessages(view, scroll_);
    DrawUserHeading(view, Kept().byAzimuth);
    DrawUsers(view, order_, top_, selected_, worked_);
    DrawStatus(view);
    DrawKeys();
    DrawInput(Kept().input);
  }

  // The pointer leads into view.users and holds only until that list changes; null when the list
  // is empty.
  const chat::ChatUser* Selected(const chat::ChatView& view) const {
    if (selected_ < 0 || selected_ >= static_cast<int>(order_.size())) return nullptr;
    return &view.users[static_cast<std::size_t>(order_[static_cast<std::size_t>(selected_)])];
  }

  // Ends the loop by clearing open_. Band and frequency stay 0, as a chat user has neither.
  void Take(const chat::ChatView& view) {
    const chat::ChatUser* user = Selected(view);
    if (user == nullptr) return;
    (void)LearnChatLocator(user->call.View(), user->locator.View());
    picked_ = PickedStation{user->call.Str(), user->locator.Str(), 0, 0};
    open_ = false;
  }

  void SendInput(chat::ChatView& view) {
    std::string& input = Kept().input;
    if (input.empty()) return Take(view);
    // A line that could not be sent stays in the input, so Enter can try it again.
    if (!chat::Send(input)) {
      view.lastRefusal = "NOT SENT: the chat is not connected";
      return;
    }
    input.clear();
  }

  void Extended(chat::ChatView& view, uint8_t scanCode) {
    int count = static_cast<int>(order_.size());
    switch (scanCode) {
      // The moves may overshoot; the clamp after the switch brings the bar back. End in an empty
      // list gives -1 and ends at 0.
      case scan::Up: --selected_; break;
      case scan::Down: ++selected_; break;
      case scan::PgUp: selected_ -= UserRows; break;
      case scan::PgDn: selected_ += UserRows; break;
      case scan::Home: selected_ = 0; break;
      case scan::End: selected_ = count - 1; break;
      case scan::CtrlPgUp: scroll_ += MessageRows; break;
      case scan::CtrlPgDn: scroll_ = std::max(0, scroll_ - MessageRows); break;
      case scan::F2:
        if (const chat::ChatUser* user = Selected(view)) {
          // The form reads keys of its own, and events running meanwhile may change the list that
          // user points into, hence the copy.
          chat::ChatUser copy = *user;
          (void)MakeSked(copy);
        }
        break;
      case scan::F3:
        if (const chat::ChatUser* user = Selected(view)) Kept().input = "/CQ " + user->call.Str() + " ";
        break;
      case scan::AltA:
        if (const chat::ChatUser* user = Selected(view)) radio::AntennaKey(user->locator.View());
        break;
      default: break;
    }
    selected_ = std::clamp(selected_, 0, std::max(0, count - 1));
    // Keeps repeated Ctrl-PgUp from raising the scroll without end, which would take as many
    // Ctrl-PgDn to undo.
    scroll_ = std::min(scroll_, static_cast<int>(chat::MessageLimit) * 3);
  }

  // A code of 0 announces an extended key whose scan code follows as a second read.
  void Key(chat::ChatView& view, uint8_t code) {
    // Reading the scan code lets the events run: the users are ordered after it.
    uint8_t scanCode = code == 0 ? platform::ReadKey() : 0;
    EnsureOrdered(view);
    changed_ = true;
    // Cleared before the key acts, so a refusal set by SendInput stays on the status row until the
    // next key.
    view.lastRefusal.clear();
    std::string& input = Kept().input;
    if (code == 0) return Extended(view, scanCode);
    switch (code) {
      case ascii::Esc: open_ = false; break;
      case ascii::Enter: SendInput(view); break;
      case ascii::CtrlEnter: Take(view); break;
      case ascii::Tab: Kept().byAzimuth = !Kept().byAzimuth; break;
      case ascii::Backspace:
      case ascii::CtrlBackspace:
        if (!input.empty()) input.pop_back();
        break;
      default:
        if (code >= 32 && code <= 126 && input.size() < InputLimit) input.push_back(static_cast<char>(code));
        break;
    }
  }

  WorkedBands worked_;
  std::vector<int> order_;
  // The highest value stands for no order built yet, so that the first EnsureOrdered sorts.
  uint64_t orderedGeneration_ = ~0ull;
  bool orderedByAzimuth_ = false;
  int selected_ = 0, top_ = 0, scroll_ = 0;
  bool open_ = true, changed_ = true;
  std::optional<PickedStation> picked_;
};

}  // namespace

std::optional<PickedStation> OpenChatWindow() { return ChatWindow().Run(); }

void ResetChatWindow() { Kept() = ChatWindowState{}; }

}  // namespace net_windows
