#pragma once
// The line of a trace device, "<CLOCK_MONOTONIC ns> 0x<register> 0x<byte>",
// made without the C library's formatting, so that the crash path and the
// keying guardian can write it (async-signal-safe).
#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr std::size_t TraceLineSize = 64;

// Writes the line, then the marker (empty, or " guardian" with its blank)
// and the line end, into buffer (TraceLineSize bytes); gives its length.
std::size_t FormatTraceLine(char* buffer, int64_t nanoseconds, uint16_t keyingRegister, uint8_t value,
                            const char* marker);

}  // namespace platform
