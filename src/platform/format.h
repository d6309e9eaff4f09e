#pragma once
// Number texts in the classic width:decimals forms.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Decimal, right-aligned in width characters (longer when it needs more).
std::string FormatInt(int64_t value, int width = 0);
// Fixed point with the given decimals, rounded half away from zero,
// right-aligned in width.
std::string FormatFixed(double value, int width, int decimals);
// Scientific form: sign place (blank when positive), one digit, ".",
// width - 7 digits (at least 1, at most 10), "E", sign, two or more
// exponent digits. Width 17 writes 1.0 as " 1.0000000000E+00".
std::string FormatScientific(double value, int width = 17);

// A decimal integer with optional blanks around it and an optional sign;
// nothing else may follow. Empty when the text is not such a number.
std::optional<int64_t> ParseInteger(std::string_view text);
// A real number in plain or scientific form, blanks around it allowed.
std::optional<double> ParseReal(std::string_view text);

}  // namespace platform
