#pragma once
// Small text helpers of the readers.
#include <cstdint>
#include <string_view>

namespace history {

std::string_view Trimmed(std::string_view text);
bool SameIgnoringCase(std::string_view a, std::string_view b);
bool StartsIgnoringCase(std::string_view text, std::string_view start);
// The position of needle in text, compared without regard to case; npos
// when it is not there.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from = 0);
// The text without a UTF-8 byte order mark in front.
std::string_view WithoutByteOrderMark(std::string_view text);

// YYYYMMDDHHMM from a date and a time as the formats give them; 0 when
// either is not all digits of its length. Two-digit years are 1980-2079.
int64_t ContactTime(std::string_view yyyymmdd, std::string_view hhmm);
int64_t ContactTimeShortYear(std::string_view yymmdd, std::string_view hhmm);

}  // namespace history
