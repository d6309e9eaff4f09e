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
#include "platform/notices.h"
#include "platform/text_output.h"
#include "rules/chosen_rules.h"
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

// The key two calls of one station share by the contest's rules: the base
// call (OE/DL1ABC, DL1ABC/P), or the whole call as logged. A rover's
// square is not known yet when the call is checked: rules that count it
// again from another square are checked as by the band alone.
core::CallKey StationKeyOf(std::string_view call) {
  call = call.substr(0, std::min<std::size_t>(call.size(), 14));
  if (rules::Current().Station == rules::Stations::BaseCall) return core::CallCompareKeyOf(call);
  core::CallKey key;
  for (char c : call) {
    if (c == ' ') continue;
    key.chars[key.length++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return key;
}

// The logged contact's mode counts too where the rules count a station
// once in each mode.
bool ModeCounts(std::string_view loggedMode) {
  return rules::Current().Duplicate != rules::Duplicates::BandMode ||
         screen::Trimmed(loggedMode) == screen::Trimmed(ModeText[OperatingMode]);
}

}  // namespace

bool IsDuplicateOfEarlier(std::string_view call, int index) {
  core::CallKey key = StationKeyOf(call);
  if (key.Empty()) return false;  // no station: an erased call matches nothing
  for (int j = 1; j < index; ++j) {
    if (key == StationKeyOf(Record(j).Call.View()) && ModeCounts(Record(j).Mode.View())) return true;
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
  core::CallKey key = StationKeyOf(call);
  std::string_view partial = call.substr(0, 14);
  bool baseCalls = rules::Current().Station == rules::Stations::BaseCall;
  static std::vector<ListedMatch> listed;  // the foreground's, kept to save the allocations
  listed.clear();
  bool duplicate = false;
  auto check = [&](const QsoRecord& logged, std::string_view loggedKey, int index,
                   const shared_station::RemoteContact* remote) {
    std::string_view loggedCall = logged.Call.View();
    if (!key.Empty() && key.View() == loggedKey && ModeCounts(logged.Mode.View())) {
      if (FieldResult != result::Restart) keyer::SendDupeNotice();
      listed.push_back({index, remote, 12});
      duplicate = true;
    } else if (!duplicate && Contains(loggedCall, partial)) {
      listed.push_back({index, remote, 15});
    }
  };
  for (int j = 1; j < CurrentIndex; ++j) {
    const QsoRecord& record = Record(j);
    check(record, StationKeyOf(record.Call.View()).View(), j, nullptr);
  }
  // A call another position of the station worked on the band is a
  // duplicate here too.
  ForOtherPositionsBefore([&](const shared_station::RemoteContact& contact) {
    check(contact.record, baseCalls ? std::string_view(contact.callKey) : StationKeyOf(contact.record.Call.View()).View(),
          0, &contact);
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
  // What has not arrived from the other positions yet cannot be found.
  if (std::string caveat = StationCheckCaveat(); !caveat.empty() && !call.empty()) platform::PostNotice(caveat);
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
      auto file = platform::RecordFile::Open(name);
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
