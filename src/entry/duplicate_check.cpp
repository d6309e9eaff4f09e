#include "entry/duplicate_check.h"

#include <string>
#include <vector>

#include "entry/entry_state.h"
#include "keyer/messages.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/call_compare_key.h"
#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "platform/format.h"
#include "platform/text_output.h"
#include "screen/main_layout.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"
#include "shared_station/multi_op.h"
#include "shared_station/station_merge.h"

namespace core {
namespace {

void MakeInfoAreaCurrent() { platform::Window(screen::InfoAreaLeft, screen::InfoAreaTop, screen::InfoAreaRight, screen::InfoAreaBottom); }

std::string Slice(std::string_view text, std::size_t from, std::size_t count) {
  return from < text.size() ? std::string(text.substr(from, count)) : std::string();
}

// " Nr DD-MM-YY  Utc Call Rr Nrr Loc Mode Points"
std::string MatchLine(const QsoRecord& record) {
  std::string_view date = record.Date.View();
  std::string line = " ";
  std::string nr = record.Nr.Str();
  if (nr.size() < 4) nr.insert(0, 4 - nr.size(), ' ');
  line += nr + " " + Slice(date, 0, 2) + "-" + Slice(date, 2, 2) + "-" + Slice(date, 4, 2) + "  ";
  line += record.Utc.Str() + " " + record.Call.Str() + " " + record.Rr.Str() + " " + record.Nrr.Str() + " ";
  line += record.Loc.Str() + " " + record.Mode.Str() + " " + std::to_string(record.Points.Get());
  return line;
}

// Another position's contact: its position's name where the date stands.
std::string MatchLine(const shared_station::RemoteContact& contact) {
  const QsoRecord& record = contact.record;
  std::string line = " " + platform::FormatInt(contact.number, 4) + " " + screen::Padded(contact.position, 8) + "  ";
  line += record.Utc.Str() + " " + record.Call.Str() + " " + record.Rr.Str() + " " + record.Nrr.Str() + " ";
  line += record.Loc.Str() + " " + record.Mode.Str() + " " + std::to_string(record.Points.Get());
  return line;
}

// The other positions' contacts that come before the entry line: all of
// them for a new contact; for a logged contact being edited, those stamped
// before it.
template <typename Visit>
void ForOtherPositionsBefore(Visit visit) {
  bool editing = !EntryIsNewContact();
  std::string before = editing ? shared_station::StampKey(Record(CurrentIndex)) : std::string();
  for (const shared_station::RemoteContact* contact : OtherPositionsContacts(CurrentBand)) {
    if (editing && !(shared_station::StampKey(contact->record) < before)) continue;
    visit(*contact);
  }
}

bool Contains(std::string_view haystack, std::string_view needle) {
  return !needle.empty() && haystack.find(needle) != std::string_view::npos;
}

struct SavedCursor {
  platform::TextState state = platform::GetTextState();
  ~SavedCursor() {
    platform::TextColor(15);
    platform::TextBackground(2);
    screen::MakeLogWindowCurrent();
    platform::GotoXY(state.cursorColumn, state.cursorRow);
  }
};

}  // namespace

bool IsDuplicateOfEarlier(std::string_view call, int index) {
  core::CallKey key = core::CallCompareKeyOf(call.substr(0, 14));
  if (key.Empty()) return false;  // no station: an erased call matches nothing
  for (int j = 1; j < index; ++j) {
    if (key == core::CallCompareKeyOf(Record(j).Call.View())) return true;
  }
  return false;
}

// One line of the list: a contact of this log (index) or of another
// position of the station (remote), and its colour (12 a duplicate, 15 a
// partial match).
struct ListedMatch {
  int index;
  const shared_station::RemoteContact* remote;
  uint8_t colour;
};

// The list is written line by line, scrolling the area; only its last lines
// can end up visible, so only they are written, and the screen shows them
// as one change.
bool CheckDuplicate(std::string_view call) {
  core::CallKey key = core::CallCompareKeyOf(call.substr(0, 14));
  std::string_view partial = call.substr(0, 14);
  static std::vector<ListedMatch> listed;  // the foreground's, kept to save the allocations
  listed.clear();
  bool duplicate = false;
  auto check = [&](std::string_view loggedCall, std::string_view loggedKey, int index,
                   const shared_station::RemoteContact* remote) {
    if (!key.Empty() && key.View() == loggedKey) {
      if (FieldResult != result::Restart) keyer::SendDupeNotice();
      listed.push_back({index, remote, 12});
      duplicate = true;
    } else if (!duplicate && Contains(loggedCall, partial)) {
      listed.push_back({index, remote, 15});
    }
  };
  for (int j = 1; j < CurrentIndex; ++j) {
    const QsoRecord& record = Record(j);
    check(record.Call.View(), core::CallCompareKeyOf(record.Call.View()).View(), j, nullptr);
  }
  // A call another position of the station worked on the band is a
  // duplicate here too.
  ForOtherPositionsBefore([&](const shared_station::RemoteContact& contact) {
    check(contact.record.Call.View(), contact.callKey, 0, &contact);
  });

  platform::TextBatch batch;
  MakeInfoAreaCurrent();
  platform::TextBackground(1);
  platform::ClrScr();
  platform::TextColor(15);
  // The lines that later ones scroll away (at least a window's worth, one
  // row or more each) leave only the cursor on the bottom row and the
  // colour of the last of them, which the blank rest of the next row takes.
  auto height = static_cast<std::size_t>(platform::WindowHeight());
  std::size_t first = 0;
  if (listed.size() >= 2 * height) {
    first = listed.size() - height;
    platform::GotoXY(1, static_cast<int>(height));
    platform::TextColor(listed[first - 1].colour);
  }
  for (std::size_t i = first; i < listed.size(); ++i) {
    if (i > 0) platform::WriteLn();
    platform::TextColor(listed[i].colour);
    platform::Write(listed[i].remote != nullptr ? MatchLine(*listed[i].remote) : MatchLine(Record(listed[i].index)));
  }
  platform::TextColor(15);
  platform::TextBackground(2);
  screen::MakeLogWindowCurrent();
  if (duplicate) {
    std::string entryCall = Record(CurrentIndex).Call.Str();
    platform::GotoXY(8, screen::EntryRow);
    platform::TextColor(12);
    int blocks = 20 - (8 + static_cast<int>(entryCall.size())) + 1;
    platform::Write(entryCall + std::string(blocks > 0 ? blocks : 0, '\xDB'));
    for (int k = 1; k <= 10; ++k) screen::Beep(static_cast<uint16_t>(400 + 30 * k), 40);
    platform::TextColor(15);
  }
  return duplicate;
}

void CheckCallOnBands(std::string_view call) {
  SavedCursor restore;
  core::CallKey key = core::CallCompareKeyOf(call.substr(0, 14));
  MakeInfoAreaCurrent();
  for (int band = 1; band <= BandCount; ++band) {
    platform::GotoXY(4 + 7 * (band - 1), 6);
    std::string name = BandLogFileName(band);
    // A band another position of the station worked counts as used.
    const auto& others = OtherPositionsContacts(band);
    bool fileExists = platform::FileExists(name);
    if (!fileExists && others.empty()) {
      platform::TextColor(7);
      platform::Write(std::string(5, '\xDB'));
      platform::TextColor(15);
      continue;
    }
    bool found = false;
    if (fileExists) {
      auto file = platform::RecordFile::Open(name, platform::RecordFile::Mode::ReadOnly);
      QsoRecord record;
      while (!key.Empty() && !found && file.Read(&record, sizeof record) == sizeof record) {
        found = core::CallCompareKeyOf(record.Call.View()) == key;
      }
      file.Close();
    }
    for (std::size_t k = 0; !key.Empty() && !found && k < others.size(); ++k) found = others[k]->callKey == key.View();
    if (found) platform::Write(" --- ");
  }
}

namespace {

template <typename Matches>
void InstantCheck(Matches matches) {
  SavedCursor restore;
  platform::TextBatch batch;
  MakeInfoAreaCurrent();
  platform::TextBackground(1);
  platform::ClrScr();
  platform::TextColor(15);
  int column = 3;
  int row = 1;
  auto show = [&](std::string_view call) {
    platform::GotoXY(column, row);
    platform::Write(call);
    if (++row == 8) {
      column += 14;
      row = 1;
    }
  };
  for (int j = 1; j < NextIndex && column <= 46; ++j) {
    if (j == CurrentIndex || !matches(Record(j))) continue;
    show(Record(j).Call.View());
  }
  // Then the other positions' contacts on the band.
  for (const shared_station::RemoteContact* contact : OtherPositionsContacts(CurrentBand)) {
    if (column > 46) break;
    if (matches(contact->record)) show(contact->record.Call.View());
  }
}

}  // namespace

void InstantCallCheck(std::string_view typed) {
  std::string text(typed.substr(0, 14));
  InstantCheck([&](const QsoRecord& record) { return Contains(record.Call.View(), text); });
}

void InstantLocCheck(std::string_view typed) {
  std::string text(typed.substr(0, 6));
  InstantCheck([&](const QsoRecord& record) { return !text.empty() && record.Loc.View().substr(0, text.size()) == text; });
}

}  // namespace core
