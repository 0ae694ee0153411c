// Copies of a few bytes, as the converters make for every line and every
// piece of a topic head: inline, without a call into the library.
#pragma once

#include <cstddef>
#include <cstring>

namespace platform {

// Copies n < 16 bytes; the ranges do not overlap.
inline void copy_below_16(char* to, const char* from, size_t n) {
  // Two overlapping fixed-size copies cover every length from 4 to 15.
  if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

// Copies n bytes; the ranges do not overlap.
inline void copy_short(char* to, const char* from, size_t n) {
  if (n > 32) {
    std::memcpy(to, from, n);
  } else if (n >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else {
    copy_below_16(to, from, n);
  }
}

}  // namespace platform
