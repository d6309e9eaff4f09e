#include "main_screen/main_screen.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "keyer/keyer_state.h"
#include "logbook/band_log.h"
#include "logbook/band_table.h"
#include "logbook/contest_header.h"
#include "logbook/settings.h"
#include "logbook/totals.h"
#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/keyboard.h"
#include "platform/text_output.h"
#include "platform/video_memory.h"
#include "refdata/call_loc_database.h"
#include "rules/chosen_rules.h"
#include "rules/live_score.h"
#include "screen/direct_output.h"
#include "screen/main_layout.h"
#include "screen/row_notes.h"
#include "screen/speaker_and_keys.h"
#include "screen/text_helpers.h"

namespace core {
namespace {

using platform::FormatFixed;
using platform::FormatInt;
using platform::GotoXY;
using platform::Write;

void WriteAtCursor(int column, int row, std::string_view text) {
  GotoXY(column, row);
  Write(text);
}

std::string Rule(int count) { return std::string(static_cast<std::size_t>(count), '\xCD'); }

// The big-digit font: three rows of three cells each; ":" is a G.
struct Glyph {
  const char* rows[3];
};
const Glyph* GlyphOf(char character) {
  static const Glyph digits[10] = {
      {{"\xC9\xCD\xBB", "\xBA \xBA", "\xC8\xCD\xBC"}}, {{" \xBB ", " \xBA ", " \xCA "}},
      {{"\xC9\xCD\xBB", "\xC9\xCD\xBC", "\xC8\xCD\xBC"}}, {{"\xC9\xCD\xBB", " \xCD\xB9", "\xC8\xCD\xBC"}},
      {{"\xC9  ", "\xC8\xCD\xB9", "  \xCA"}},             {{"\xC9\xCD\xBB", "\xC8\xCD\xBB", "\xC8\xCD\xBC"}},
      {{"\xC9\xCD\xBB", "\xCC\xCD\xBB", "\xC8\xCD\xBC"}}, {{"\xC9\xCD\xBB", "  \xBA", "  \xCA"}},
      {{"\xC9\xCD\xBB", "\xCC\xCD\xB9", "\xC8\xCD\xBC"}}, {{"\xC9\xCD\xBB", "\xC8\xCD\xB9", "\xC8\xCD\xBC"}},
  };
  static const Glyph letterG = {{"\xC9\xCD\xBB", "\xBA\xC9\xBB", "\xC8\xCD\xBC"}};
  if (character >= '0' && character <= '9') return &digits[character - '0'];
  if (character == ':') return &letterG;
  return nullptr;
}

// The panel's last rule, screen columns 63..79 of row 22.
constexpr int MarkColumn = 63;
constexpr int MarkRow = 22;
constexpr int MarkWidth = 17;
constexpr uint8_t RuleAttribute = 0x3F;  // white on cyan, as the panel
constexpr uint8_t MarkAttribute = 0x4F;  // white on red, as the notices

}  // namespace

void ShowWaitingMark() {
  std::size_t waiting = WaitingContactCount();
  std::string text = Rule(MarkWidth);
  uint8_t attribute = RuleAttribute;
  if (waiting > 0) {
    text = "NOT STORED " + FormatInt(static_cast<int64_t>(waiting), 5) + " ";
    attribute = MarkAttribute;
  }
  platform::VideoMemory& video = platform::Video();
  for (int i = 0; i < MarkWidth; ++i) {
    platform::Cell wanted = platform::MakeCell(static_cast<uint8_t>(text[static_cast<std::size_t>(i)]), attribute);
    int column = MarkColumn - 1 + i;
    if (video.Read(column, MarkRow - 1) != wanted) video.Write(column, MarkRow - 1, wanted);
  }
}

void BigText(int column, int row, std::string_view text) {
  for (std::size_t k = 0; k < text.size() && k < 4; ++k) {
    const Glyph* glyph = GlyphOf(text[k]);
    if (glyph == nullptr) continue;
    for (int line = 0; line < 3; ++line) WriteAtCursor(column + 4 * static_cast<int>(k), row + line, glyph->rows[line]);
  }
}

void ShowStatusPanel(std::string_view portName, std::string_view setupName) {
  platform::TextColor(15);
  platform::TextBackground(3);
  platform::Window(62, 23, 80, 25);
  platform::ClrScr();
  platform::WriteLn("    Alt-H   HELP");
  platform::WriteLn("    Alt-X   QUIT");
  platform::Window(62, 1, 80, 1);
  platform::ClrScr();
  Write("  TIME -");

  screen::MakeStatusPanelCurrent();
  platform::ClrScr();
  screen::DrawDoubleBox(2, 1, 58, 3, 15);
  WriteAtCursor(10, 2, "VHF / UHF / SHF  CONTEST LOG ver 5.45");

  WriteAtCursor(5, 4, "F I L E   -   " + screen::UpperAscii(ContestName.View()));
  WriteAtCursor(5, 5, "C A L L   -   " + OwnCall.Str());
  WriteAtCursor(5, 6, "CW ACCEL. -   " + FormatInt(keyer::CwAccel.load()) + " WPM");
  WriteAtCursor(5, 7, "CW PORT   -   " + std::string(portName));
  WriteAtCursor(5, 8, "S E T U P -   " + std::string(setupName));

  WriteAtCursor(33, 4, "CW TONE   -  " + (keyer::SidetoneOn.load() ? FormatInt(keyer::SidetoneHz.load()) + " Hz" : "OFF  "));
  WriteAtCursor(33, 5, "S P E E D -  " + FormatInt(keyer::CwSpeed.load()) + " WPM");
  WriteAtCursor(33, 6, std::string("CW ABBREV -  ") + (keyer::AbbrevOn.load() ? "ON " : "OFF"));
  static constexpr const char* modes[4] = {"", "AU ", "ON ", "OFF"};
  std::string database = DatabaseMode >= 1 && DatabaseMode <= 3 ? modes[DatabaseMode] : "   ";
  WriteAtCursor(33, 7, "DBASE/CHK -  " + database + (InstantCheckOn ? " / ON " : " / OFF"));
  std::string loop = keyer::CqLoopOn.load()
                         ? "ON " + FormatInt(std::lround(static_cast<double>(keyer::CqLoopDelay.load()) / 18.0)) + " sec."
                         : "OFF";
  WriteAtCursor(33, 8, "F1 LOOP   -  " + loop);
  if (StationTitle != nullptr) StationTitle();
}

void ShowStatistics() {
  platform::TextBackground(3);
  platform::Window(62, 2, 80, 22);
  platform::ClrScr();
  platform::TextColor(15);
  BigText(2, 2, BandTable[CurrentBand >= 1 && CurrentBand <= BandCount ? CurrentBand : 2].DisplayText);
  std::string serial = Record(NextIndex).Nr.Str();
  serial.resize(4, ' ');
  for (std::size_t i = 1; i < 4; ++i) {
    if (serial[i] == ' ') serial[i] = '0';
  }
  BigText(2, 6, serial);

  WriteAtCursor(2, 1, Rule(5) + " BAND " + Rule(6));
  WriteAtCursor(2, 5, Rule(5) + " SER.Nr " + Rule(4));
  WriteAtCursor(3, 19, "QSO SSB");
  WriteAtCursor(3, 20, "QSO CW");
  WriteAtCursor(2, 9, Rule(5) + " " + OwnLocator.Str() + " " + Rule(4));
  WriteAtCursor(2, 10, "SCORE");
  WriteAtCursor(2, 12, "km/QSO");
  WriteAtCursor(2, 13, "QSO/h");
  for (int row : {11, 18, 21}) WriteAtCursor(2, row, Rule(17));
  ShowWaitingMark();  // over the last rule
  WriteAtCursor(2, 14, "LOC WKD");
  WriteAtCursor(2, 15, "ODX(km)");
  WriteAtCursor(2, 16, "DB SIZE");
  WriteAtCursor(2, 17, "ACT.TIME  ");

  int32_t ticks = ActiveTime();
  // 65535 slow ticks count as an hour and 1094 as a minute.
  Write(FormatInt(ticks / 65535, 2) + "h" + FormatInt(ticks % 65535 / 1094, 2) + "m");
  int contacts = QsoCountSsb + QsoCountCw;
  if (ticks >= 65536) {
    WriteAtCursor(13, 13, FormatFixed((NextIndex - 1) / (ticks / 65535.0), 5, 1));
  } else {
    WriteAtCursor(13, 13, FormatInt(contacts, 5));
  }
  WriteAtCursor(13, 19, FormatInt(QsoCountSsb, 5));
  WriteAtCursor(13, 20, FormatInt(QsoCountCw, 5));
  screen::ToggleBar(2, OperatingMode + 18, 17, 0x50);
  WriteAtCursor(13, 14, FormatInt(SquaresWorked, 5));
  // The log's own km under rules of the km alone; the rules' score otherwise.
  const rules::Rules& rules = rules::Current();
  WriteAtCursor(11, 10, FormatInt(rules.IsPlainDistance() ? TotalScore : rules::ScreenScore(), 7));
  if (contacts > 0) WriteAtCursor(12, 12, FormatFixed(static_cast<double>(TotalScore) / contacts, 6, 1));
  WriteAtCursor(13, 15, FormatInt(BestDistance, 5));
  WriteAtCursor(13, 16, FormatInt(refdata::DbCount, 5));
  screen::MakeLogWindowCurrent();
  if (StationTitle != nullptr) StationTitle();
}

void DrawLogHeader() {
  platform::TextState saved = platform::GetTextState();
  platform::Window(1, 1, 80, 25);
  platform::TextBackground(0);  // on the screen's black, like the frame
  // The points column holds the km under rules of the km alone, the
  // points of the contest's rules otherwise.
  const char* points = rules::Current().IsPlainDistance() ? "KM" : "PT";
  struct Piece {
    const char* letters;
    int rule;
  } pieces[] = {{"UTC", 4}, {"CALL", 10}, {"RS", 1}, {"NRS", 2}, {"RR", 2},
                {"NRR", 3}, {"LOC", 3},   {"MODE", 3}, {points, 1}};
  GotoXY(4, 9);
  for (const auto& piece : pieces) {
    platform::TextColor(11);
    Write(piece.letters);
    platform::TextColor(7);
    Write(Rule(piece.rule));
  }
  platform::SetTextState(saved);
}

void DrawLogFrame() {
  platform::Window(1, 1, 80, 25);
  screen::DrawDoubleBox(1, 9, 61, 18, 7);
  DrawLogHeader();
  screen::MakeLogWindowCurrent();
  platform::ClrScr();
}

void ScreenSaver(std::string_view text) {
  constexpr int Cells = platform::ScreenColumns * platform::ScreenRows;
  auto& video = platform::Video();
  std::vector<platform::Cell> saved(Cells);
  for (int i = 0; i < Cells; ++i) saved[i] = video.Read(i % 80, i / 80);

  std::minstd_rand random(static_cast<unsigned>(platform::MonotonicNanoseconds()));
  int length = static_cast<int>(text.size());
  int position = -1;
  uint8_t colour = 15;
  auto setAttribute = [&](int cell, uint8_t attribute) {
    platform::Cell old = video.Read(cell % 80, cell / 80);
    video.Write(cell % 80, cell / 80, platform::MakeCell(platform::CellCharacter(old), attribute));
  };
  while (!platform::KeyPressed()) {
    if (position < 0 || position > Cells) {
      int span = 79 - length;
      position = (span > 0 ? static_cast<int>(random() % static_cast<unsigned>(span)) : 0) + 1;
      colour = static_cast<uint8_t>(random() % 14 + 1);
    }
    for (int cell = 0; cell <= position && cell < Cells; ++cell) setAttribute(cell, 0);
    for (int k = 0; k < length; ++k) {
      int cell = position + 1 + k;
      if (cell < Cells) video.Write(cell % 80, cell / 80, platform::MakeCell(static_cast<uint8_t>(text[k]), colour));
    }
    for (int cell = position + 1 + length; cell < Cells; ++cell) setAttribute(cell, 0);
    // The text falls slowly at the top and faster further down.
    screen::BiosWait(static_cast<uint32_t>(2500 / position + 140));
    position += 80;
  }
  for (int i = 0; i < Cells; ++i) video.Write(i % 80, i / 80, saved[i]);
  platform::SetTextAttr(0x07);
}

}  // namespace core
