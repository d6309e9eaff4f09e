#include "screen/help_pages.h"

#include <array>

#include "platform/text_output.h"
#include "screen/read_key_code.h"
#include "screen/window_stack.h"

namespace screen {
namespace {

// The text is shown as it has always read, typing errors included, with the
// EDI and CABRILLO exports listed beside ADIF. Its glyphs: 18h and 19h are
// the arrows up and down, EFh the intersection sign.
constexpr std::array<std::string_view, 63> Lines = {
    "IMPORTANT!!! - be sure you have STACKS=8,256 in your CONFIG.SYS",
    "",
    "  C O M M A N D S             PAGE 1             ESC,PgUp,PgDn,\x18,\x19",
    " =================",
    "SOUND,SOUNDnnn   -  CW sidetone OFF/ON (nnn = freq.; 0 = OFF)",
    "COM1..4,LPT1..2  -  redirect CW out to COM1..4,LPT1..2)",
    "ABBREV           -  CW abbreviation ON/OFF",
    "QRQnn            -  CW acceleration (nn = WPM))",
    "CQCQnn           -  F1 (CQ) loop ON/OFF(nn = delay;default = 3sec)",
    "AURORA           -  toggle AURORA reports (i.e.  59A)",
    "MEM              -  QSO memory available",
    "LOC              -  locator WKD list",
    "QRB              -  distance calculator",
    "DBASEAU -ON -OFF -  toggle DBASE function AUTOUPDATE/ON/OFF",
    "DBLEFT           -  DBase memory available",
    "ADIF             -  conversion log ADIF (for AUTO IMPORT)",
    "EDI              -  contest log EDI (REG1TEST), one file per band",
    "CABRILLO         -  contest log CABRILLO, all bands in one file",
    "CHK              -  instant call checking ON / OFF",
    "PRINTLOG         -  log and report print(ASCII file)",
    "HELP (Alt-H)     -  help",
    "QUIT (Alt-X)     -  save log and quit",
    "Command QRQnn sets CW-acceleriation speed for \"+\" marked parts",
    "of the CW buffers. Command CQCQnn enable/disable F1 loop with nn ",
    "delay, until ESC key is pressed. F1 activates lopp again after",
    "temporary stop. PRINTLOG procedure creates file with the same name",
    "but with band ext.(i.e  EVHF.70C , EVHF.2M , EVHF.23C).",
    "",
    "  K E Y S                      PAGE 2             ESC,PgUp,PgDn,\x18,\x19",
    " =========",
    "PgUp,PgDn          -  page  UP / DOWN",
    "F1..F10,INS        -  send CW buffer F1..F10, F10=INS",
    "CapsLock,#,<       -  PTT function on SSB (#,< disable CapsLock key)",
    "Ctr-PgUp,Ctr-PgDn  -  CW speed UP / DOWN by 10 LPM",
    "Ctr-ArR,Ctr-ArL    -  CW speed UP / DOWN by 2 LPM",
    "\x19(in LOC field)    -  scroll through LOC\xEFs  (if more than one in DB)",
    "Alt-F3,Alt-F4      -  mode change SSB/CW",
    "Sft-F1..Sft-F10    -  set CW buffers",
    "Alt-I              -  write mode (INSERT/OVERWRITE)",
    "Alt-K              -  CW from KEYBOARD ON / OFF",
    "Alt-F / Alt-T      -  DATE and TIME edit / set sys TIME /DATE",
    "Alt-F8,Alt-W,F11   -  wipe QSO or mark as \"unvalid\"",
    "Alt-D              -  search DBase(if AUTOUPDATE or ON)",
    "Ctr-Home,Ctr-End   -  cursor scroll to BEGINING / END of the log",
    "Home,End           -  cursor jump to BEGINING / END of the field",
    "SPACE              -  cursor jump from CALL <-> NRR and back again",
    "Alt-P              -  partial call check",
    "Alt-B,Alt-E        -  jump to BEGINING / END of the log",
    "Alt-1..8           -  change band 50 MHz .... 10GHz",
    "Alt-0              -  jump to #QSO",
    "Ctr-F1..Ctr-F4     -  set CW dot/dash/space ratio",
    "Tab                -  back to the previous field",
    "Alt-C              -  show country WKD",
    "Alt-S              -  search CALL and LOC field in the log",
    "Alt-N              -  notebook, (Ctr-Ent = copy record to log)",
    "Ctr-D              -  save default setup (start setup)",
    "Ctr-S              -  save operator related setup",
    "Ctr-L              -  load operator related setup",
    "Ctr-B              -  check call on bands (multi-band operation)",
    "Ctr-X              -  delete last DBase record",
    "Alt-M              -  scren save",
    "+ (at line end)    -  write QSO + send F3",
    "",
};

constexpr uint8_t LightCyan = 11;
constexpr uint8_t Yellow = 14;
constexpr int TextColumn = 6;

// Line n of the text from 1; past the last line the view shows empty rows.
std::string_view LineAt(int n) {
  return n >= 1 && n <= static_cast<int>(Lines.size()) ? Lines[static_cast<std::size_t>(n - 1)] : std::string_view{};
}

void DrawView(int top) {
  platform::ClrScr();
  for (int row = 1; row <= HelpViewRows; ++row) {
    std::string_view line = LineAt(top + row);
    if (line.empty()) continue;
    platform::GotoXY(TextColumn, row);
    platform::TextColor(HelpLineColour(line));
    platform::Write(line);
  }
}

// The view after one key: Up and Down scroll a line, PgUp and PgDn a page,
// never beyond the top or the last view.
int ScrolledTop(int top, uint16_t code) {
  switch (code) {
    case KeyCodeUp:
      return top > 0 ? top - 1 : top;
    case KeyCodeDown:
      return top < HelpLastTop ? top + 1 : top;
    case KeyCodePgDn:
      return top < HelpLastTop - HelpViewRows ? top + HelpViewRows : HelpLastTop;
    case KeyCodePgUp:
      return top > HelpViewRows ? top - HelpViewRows : 0;
    default:
      return top;
  }
}

}  // namespace

std::span<const std::string_view> HelpText() { return Lines; }

uint8_t HelpLineColour(std::string_view line) { return !line.empty() && line.front() == ' ' ? LightCyan : Yellow; }

void ShowHelp() {
  platform::TextBackground(1);
  OpenWindow(1, 1, 80, 25, " H E L P ", 0x0B, 0x0C);
  int top = 0;
  uint16_t code = 0;
  do {
    DrawView(top);
    code = ReadKeyCode();
    top = ScrolledTop(top, code);
  } while (code != KeyCodeEsc);
  CloseWindow();
}

}  // namespace screen
