#pragma once
// A length-prefixed text with a declared maximum, as the files and records
// hold them: one length byte, then N character bytes. Assigning a longer
// value cuts it; the bytes behind the length keep whatever was there.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

template <std::size_t N>
struct ShortString {
  static_assert(N >= 1 && N <= 255);
  uint8_t length = 0;
  std::array<char, N> chars{};

  ShortString() = default;
  ShortString(std::string_view text) { Assign(text); }  // NOLINT: implicit like the texts it models

  void Assign(std::string_view text) {
    std::size_t n = text.size() < N ? text.size() : N;
    if (n != 0) std::memcpy(chars.data(), text.data(), n);
    length = static_cast<uint8_t>(n);
  }
  ShortString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  // A length byte above the maximum (from a damaged file) reads as the maximum.
  std::size_t Size() const { return length <= N ? length : N; }
  bool Empty() const { return Size() == 0; }
  std::string_view View() const { return {chars.data(), Size()}; }
  std::string Str() const { return std::string(View()); }
  operator std::string_view() const { return View(); }  // NOLINT
  static constexpr std::size_t Capacity() { return N; }
  friend bool operator==(const ShortString& a, std::string_view b) { return a.View() == b; }
};

}  // namespace platform
