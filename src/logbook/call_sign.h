#pragma once
// Whether a text from outside the program (a chat, a DX cluster) is a call
// sign, before it may reach the entry line, the database or a file: 3 to 14
// characters A-Z, 0-9 and "/", in at most three parts split by "/", none
// empty, one of them the call itself (3 to 8 characters with a letter and
// a digit, ending in a letter: OK1ABC, 2E0XYZ, 9A1A) and the others a
// prefix or suffix of 1 to 5 (DL/OK1ABC, OK1ABC/P). No command word of the
// call field (QRB, COM1, SOUND700, ...) passes.
#include <string_view>

namespace core {

bool IsCallSign(std::string_view text);

}  // namespace core
