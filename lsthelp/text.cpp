#include "lsthelp/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lsthelp {

namespace {
// Separator sets as a bit mask over bytes 0-127 (none of them is higher),
// so that testing a byte costs the same however many separators there are.
struct SeparatorSet {
  explicit SeparatorSet(std::string_view separators) {
    for (char s : separators) {
      unsigned u = static_cast<unsigned char>(s);
      if (u < 128) bits[u >> 6] |= uint64_t(1) << (u & 63);
    }
  }
  bool has(char c) const {
    unsigned u = static_cast<unsigned char>(c);
    return u < 128 && (bits[u >> 6] >> (u & 63) & 1);
  }
  uint64_t bits[2] = {0, 0};
};

}  // namespace

namespace {
// The next word at or after `pos` for one separator byte.
std::string_view NextWordOf(std::string_view text, size_t& pos, char separator) {
  size_t start = pos;
  while (start < text.size() && text[start] == separator) ++start;
  size_t end = start < text.size() ? text.find(separator, start) : text.size();
  if (end == std::string_view::npos) end = text.size();
  pos = end;
  return text.substr(start, end - start);
}

std::string_view NextWordOf(std::string_view text, size_t& pos, const SeparatorSet& set) {
  size_t i = pos;
  while (i < text.size() && set.has(text[i])) ++i;
  size_t start = i;
  while (i < text.size() && !set.has(text[i])) ++i;
  pos = i;
  return text.substr(start, i - start);
}

template <typename Separators>
std::string_view NthWord(std::string_view text, size_t n, const Separators& separators) {
  size_t pos = 0;
  for (size_t count = 1;; ++count) {
    std::string_view word = NextWordOf(text, pos, separators);
    if (word.empty() || count == n) return word;
  }
}
}  // namespace

std::string_view NextWord(std::string_view text, size_t& pos, std::string_view separators) {
  if (separators.size() == 1) return NextWordOf(text, pos, separators[0]);
  return NextWordOf(text, pos, SeparatorSet(separators));
}

std::string_view Word(std::string_view text, size_t n, std::string_view separators) {
  if (separators.size() == 1) return NthWord(text, n, separators[0]);
  return NthWord(text, n, SeparatorSet(separators));
}

size_t WordCount(std::string_view text, std::string_view separators) {
  SeparatorSet set(separators);
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && set.has(text[i])) ++i;
    if (i == text.size()) break;
    ++count;
    while (i < text.size() && !set.has(text[i])) ++i;
  }
  return count;
}


size_t ExpandTabsInto(std::string_view text, char* out) {
  size_t n = 0, i = 0;
#if defined(__SSE2__)
  // Sixteen bytes are copied at a time up to the next tab; the copy may run
  // up to sixteen bytes past the result, which kExpandRoom leaves room for.
  const __m128i tab = _mm_set1_epi8('\t');
  while (i + 16 <= text.size() && n < kMaxText) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n), v);
    int bits = _mm_movemask_epi8(_mm_cmpeq_epi8(v, tab));
    if (!bits) {
      n += 16;
      i += 16;
      continue;
    }
    size_t k = size_t(__builtin_ctz(unsigned(bits)));
    n += k;
    i += k + 1;
    if (n >= kMaxText) break;
    std::memcpy(out + n, "        ", 8);
    n += 8 - n % 8;
  }
#endif
  while (i < text.size() && n < kMaxText) {
    size_t tab = text.find('\t', i);
    size_t len = std::min(tab == std::string_view::npos ? text.size() - i : tab - i, kMaxText - n);
    std::memcpy(out + n, text.data() + i, len);
    n += len;
    if (tab == std::string_view::npos || n >= kMaxText) break;
    std::memcpy(out + n, "        ", 8);
    n += 8 - n % 8;
    i = tab + 1;
  }
  return n < kMaxText ? n : kMaxText;
}

void ExpandTabsTo(std::string_view text, std::string& out) {
  char buf[kExpandRoom];
  out.assign(buf, ExpandTabsInto(text, buf));
}

std::string ExpandTabs(std::string_view text) {
  std::string out;
  ExpandTabsTo(text, out);
  return out;
}

int HexNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return -1;
  int n = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return -1;
    n = n * 16 + d;
  }
  return n;
}

}  // namespace lsthelp
