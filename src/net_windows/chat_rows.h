#pragma once
// What the chat window shows, row by row, inside its frame (78 columns,
// 23 rows):
//
//    1-10  the last messages, the newest at the bottom; those for us marked
//   11     the user list's heading: how many, in which order
//   12-20  the users: call, locator, QRB, azimuth, name, worked bands
//   21     the link's state, or why a line was not sent
//   22     the line being typed
//   23     the keys
//
// Every text drawn here came through chat/chat_lines.h: cleaned, bounded.
// Foreground only.
#include <string>
#include <vector>

#include "chat/chat_view.h"
#include "net_windows/worked_bands.h"

namespace net_windows {

inline constexpr int ChatWidth = 78;
inline constexpr int MessageRows = 10;
inline constexpr int UserRows = 8;
inline constexpr int FirstUserRow = 13;
inline constexpr int InputRow = 22;

// The users in the window's order: nearest first, or by azimuth; those
// without a locator last, by call.
std::vector<int> OrderedUsers(const std::vector<chat::ChatUser>& users, bool byAzimuth);

// The message area, scrolled back by scroll rows from the newest.
void DrawMessages(const chat::ChatView& view, int scroll);
void DrawUserHeading(const chat::ChatView& view, bool byAzimuth);
void DrawUsers(const chat::ChatView& view, const std::vector<int>& order, int top, int selected,
               const WorkedBands& worked);
void DrawStatus(const chat::ChatView& view);
// The typed line (its end, when longer than the row); the cursor after it.
void DrawInput(const std::string& input);
void DrawKeys();
// The rows the messages take when wrapped, oldest first.
std::vector<std::pair<std::string, uint8_t>> MessageRowsOf(const chat::ChatView& view, std::size_t wanted);

}  // namespace net_windows
