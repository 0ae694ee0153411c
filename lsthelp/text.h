// Text helpers of the converter: words split by sets of separator bytes,
// trimming, field capacities and tab expansion. Text is bytes, never decoded.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace lsthelp {

// Longest text the converter holds; longer values keep their first bytes.
constexpr size_t kMaxText = 255;

// Copies `text` to `out` (which has room for it); returns the end. An empty
// text may have no storage at all, which memcpy must not be given.
inline char* CopyBytes(char* out, std::string_view text) {
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// A set of separator bytes, as a table; made once for each set in use.
class Separators {
 public:
  explicit constexpr Separators(std::string_view bytes) {
    for (char b : bytes) is_[static_cast<unsigned char>(b)] = true;
    if (bytes.size() == 1) single_ = static_cast<unsigned char>(bytes[0]);
  }
  constexpr bool has(char c) const { return is_[static_cast<unsigned char>(c)]; }
  // The separator of a set of one byte, else -1.
  constexpr int single() const { return single_; }

 private:
  bool is_[256] = {};
  int single_ = -1;
};

// The word at or after `pos`, which moves past it: calling it n times from 0
// gives Word(text, n, separators). Inline: the reference parser splits every
// item of every "SeeAlso:" line several times.
inline std::string_view NextWord(std::string_view text, size_t& pos, const Separators& set) {
  size_t i = pos;
  while (i < text.size() && set.has(text[i])) ++i;
  size_t start = i;
  if (set.single() >= 0 && i < text.size()) {
    // Words run long between commas and slashes: the library finds the end.
    const void* end = std::memchr(text.data() + i, set.single(), text.size() - i);
    i = end ? size_t(static_cast<const char*>(end) - text.data()) : text.size();
  } else {
    while (i < text.size() && !set.has(text[i])) ++i;
  }
  pos = i;
  return text.substr(start, i - start);
}

// Maximal runs of bytes that are not separators, counted from 1. A word
// beyond the last is empty.
inline std::string_view Word(std::string_view text, size_t n, const Separators& set) {
  size_t pos = 0;
  for (size_t count = 1;; ++count) {
    std::string_view word = NextWord(text, pos, set);
    if (word.empty() || count == n) return word;
  }
}

inline size_t WordCount(std::string_view text, const Separators& set) {
  size_t count = 0;
  for (size_t pos = 0; !NextWord(text, pos, set).empty();) ++count;
  return count;
}

// The same for separators given as text.
std::string_view Word(std::string_view text, size_t n, std::string_view separators);
size_t WordCount(std::string_view text, std::string_view separators);
std::string_view NextWord(std::string_view text, size_t& pos, std::string_view separators);

// Without leading and trailing bytes of code 32 or less.
inline std::string_view Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
  return text.substr(b, e - b);
}

// Tabs become blanks up to the next stop (every 8 columns from the text's
// first byte); the result keeps at most kMaxText bytes.
std::string ExpandTabs(std::string_view text);
// The same, into `out` (replaced), which keeps its storage between calls.
void ExpandTabsTo(std::string_view text, std::string& out);
// The same, into `out` with room for kExpandRoom bytes; returns the length.
constexpr size_t kExpandRoom = kMaxText + 16;
size_t ExpandTabsInto(std::string_view text, char* out);

// One or two hexadecimal digits (either case) read as a number; -1 otherwise.
int HexNumber(std::string_view text);

}  // namespace lsthelp
