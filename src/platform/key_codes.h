#pragma once
// PC key codes by name. An ordinary key reaches the key queue as its
// character code, an extended key as 0 followed by its scan code (see
// keyboard.h). Every layer names keys from here.
#include <cstdint>

namespace platform {

// The character codes of the keys that type no character.
namespace ascii {

inline constexpr uint8_t Backspace = 8;
inline constexpr uint8_t Tab = 9;
inline constexpr uint8_t CtrlEnter = 10;
inline constexpr uint8_t Enter = 13;
inline constexpr uint8_t Esc = 27;  // also Ctrl-[
inline constexpr uint8_t CtrlBackslash = 28, CtrlRightBracket = 29, CtrlCaret = 30, CtrlUnderscore = 31;
inline constexpr uint8_t CtrlBackspace = 127;

// Ctrl with a letter: its place in the alphabet, Ctrl-A 1 .. Ctrl-Z 26.
constexpr uint8_t Ctrl(char letter) {
  char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  return static_cast<uint8_t>(upper - 'A' + 1);
}
inline constexpr uint8_t CtrlB = Ctrl('B');
inline constexpr uint8_t CtrlD = Ctrl('D');
inline constexpr uint8_t CtrlL = Ctrl('L');
inline constexpr uint8_t CtrlN = Ctrl('N');
inline constexpr uint8_t CtrlS = Ctrl('S');
inline constexpr uint8_t CtrlX = Ctrl('X');

}  // namespace ascii

// The scan codes of the extended keys.
namespace scan {

inline constexpr uint8_t AltEsc = 1;
inline constexpr uint8_t CtrlAt = 3;  // Ctrl-@, Ctrl-2, Ctrl-Space
inline constexpr uint8_t AltBackspace = 14;
inline constexpr uint8_t ShiftTab = 15;

// Alt with a letter gives the scan code of the letter's key, row by row of
// the keyboard: Q..P from 16, A..L from 30, Z..M from 44.
inline constexpr uint8_t AltQ = 16, AltW = 17, AltE = 18, AltR = 19, AltT = 20, AltY = 21, AltU = 22, AltI = 23,
                         AltO = 24, AltP = 25;
inline constexpr uint8_t AltA = 30, AltS = 31, AltD = 32, AltF = 33, AltG = 34, AltH = 35, AltJ = 36, AltK = 37,
                         AltL = 38;
inline constexpr uint8_t AltZ = 44, AltX = 45, AltC = 46, AltV = 47, AltB = 48, AltN = 49, AltM = 50;
constexpr uint8_t AltLetter(char letter) {
  constexpr uint8_t byLetter[26] = {AltA, AltB, AltC, AltD, AltE, AltF, AltG, AltH, AltI, AltJ, AltK, AltL, AltM,
                                    AltN, AltO, AltP, AltQ, AltR, AltS, AltT, AltU, AltV, AltW, AltX, AltY, AltZ};
  char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
  return byLetter[upper - 'A'];
}

// Alt with the other keys of the typing block.
inline constexpr uint8_t AltLeftBracket = 26, AltRightBracket = 27, AltEnter = 28, AltSemicolon = 39,
                         AltQuote = 40, AltBackquote = 41, AltBackslash = 43, AltComma = 51, AltPeriod = 52,
                         AltSlash = 53;
inline constexpr uint8_t AltKeypadStar = 55, AltKeypadMinus = 74, AltKeypadPlus = 78;

// F1..F10 in four runs of ten: plain, Shift, Ctrl, Alt; F11 and F12 in
// pairs in the same order.
inline constexpr uint8_t F1 = 59, F10 = 68;
inline constexpr uint8_t ShiftF1 = 84, ShiftF10 = 93;
inline constexpr uint8_t CtrlF1 = 94, CtrlF10 = 103;
inline constexpr uint8_t AltF1 = 104, AltF10 = 113;
inline constexpr uint8_t F11 = 133, F12 = 134, ShiftF11 = 135, ShiftF12 = 136, CtrlF11 = 137, CtrlF12 = 138,
                         AltF11 = 139, AltF12 = 140;
// F1..F10 by number, n from 1 to 10.
constexpr uint8_t FunctionKey(int n) { return static_cast<uint8_t>(F1 - 1 + n); }
constexpr uint8_t ShiftFunctionKey(int n) { return static_cast<uint8_t>(ShiftF1 - 1 + n); }
constexpr uint8_t CtrlFunctionKey(int n) { return static_cast<uint8_t>(CtrlF1 - 1 + n); }
constexpr uint8_t AltFunctionKey(int n) { return static_cast<uint8_t>(AltF1 - 1 + n); }
inline constexpr uint8_t F2 = FunctionKey(2), F3 = FunctionKey(3), F5 = FunctionKey(5), F9 = FunctionKey(9);
inline constexpr uint8_t CtrlF2 = CtrlFunctionKey(2), CtrlF3 = CtrlFunctionKey(3), CtrlF4 = CtrlFunctionKey(4);
inline constexpr uint8_t AltF3 = AltFunctionKey(3), AltF4 = AltFunctionKey(4), AltF8 = AltFunctionKey(8);

// The cursor and editing block (and the keypad with Num Lock off).
inline constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Center = 76, Right = 77, End = 79, Down = 80,
                         PgDn = 81, Ins = 82, Del = 83;
inline constexpr uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117, CtrlPgDn = 118, CtrlHome = 119,
                         CtrlPgUp = 132;
inline constexpr uint8_t CtrlUp = 141, CtrlKeypadMinus = 142, CtrlCenter = 143, CtrlKeypadPlus = 144,
                         CtrlDown = 145, CtrlIns = 146, CtrlDel = 147, CtrlTab = 148, CtrlKeypadSlash = 149,
                         CtrlKeypadStar = 150;
inline constexpr uint8_t AltHome = 151, AltUp = 152, AltPgUp = 153, AltLeft = 155, AltRight = 157, AltEnd = 159,
                         AltDown = 160, AltPgDn = 161, AltIns = 162, AltDel = 163, AltKeypadSlash = 164,
                         AltTab = 165, AltKeypadEnter = 166;

// Alt with the digits of the top row: Alt-1 .. Alt-9, then Alt-0, Alt--, Alt-=.
inline constexpr uint8_t Alt1 = 120, Alt8 = 127, Alt9 = 128, Alt0 = 129, AltMinus = 130, AltEquals = 131;
constexpr uint8_t AltDigit(int n) { return static_cast<uint8_t>(n == 0 ? Alt0 : Alt1 - 1 + n); }  // 0..9

}  // namespace scan
}  // namespace platform
