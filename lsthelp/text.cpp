#include "lsthelp/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/short_copy.h"

namespace lsthelp {

std::string_view NextWord(std::string_view text, size_t& pos, std::string_view separators) {
  return NextWord(text, pos, Separators(separators));
}

std::string_view Word(std::string_view text, size_t n, std::string_view separators) {
  return Word(text, n, Separators(separators));
}

size_t WordCount(std::string_view text, std::string_view separators) {
  return WordCount(text, Separators(separators));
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
  // The rest is short (or there is no SSE2): at once when it holds no tab
  // (the room takes it whole; the result is cut below), else byte by byte.
  if (i < text.size() && text.size() - i < 16 && n < kMaxText &&
      !std::memchr(text.data() + i, '\t', text.size() - i)) {
    platform::copy_short(out + n, text.data() + i, text.size() - i);
    n += text.size() - i;
    i = text.size();
  }
  for (; i < text.size() && n < kMaxText; ++i) {
    if (text[i] != '\t') {
      out[n++] = text[i];
    } else {
      std::memcpy(out + n, "        ", 8);
      n += 8 - n % 8;
    }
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
