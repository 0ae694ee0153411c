// String operations with 1-based columns, as the list's rules count them.
// Like the classic string routines, they clip silently at the ends.
#pragma once

#include <cstring>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tolvarin {

// Characters from column `col`, at most `n` of them.
inline std::string CopyAt(std::string_view s, size_t col, size_t n = std::string::npos) {
  if (col < 1 || col > s.size()) return "";
  return std::string(s.substr(col - 1, n));
}

// Inserts `text` before column `col` (after the end when `col` lies beyond it).
inline void InsertAt(std::string& s, size_t col, std::string_view text) {
  size_t at = col < 1 ? 0 : col - 1;
  if (at > s.size()) at = s.size();
  s.insert(at, text);
}

// Puts `before` in front of the `n` characters from column `col` and
// `after` behind them: both inserts, moving the rest of the line once.
// The characters must lie in the line.
inline void WrapAt(std::string& s, size_t col, size_t n, std::string_view before,
                   std::string_view after) {
  const size_t at = col - 1, old = s.size(), grow = before.size() + after.size();
  s.resize(old + grow);
  char* p = &s[0];
  std::memmove(p + at + n + grow, p + at + n, old - at - n);
  std::memmove(p + at + before.size(), p + at, n);
  std::memcpy(p + at, before.data(), before.size());
  std::memcpy(p + at + before.size() + n, after.data(), after.size());
}

inline void DeleteAt(std::string& s, size_t col, size_t n) {
  if (col < 1 || col > s.size()) return;
  s.erase(col - 1, n);
}

// Column of the first occurrence of `what`, 0 when absent.
inline size_t PosOf(std::string_view s, std::string_view what) {
  size_t at = s.find(what);
  return at == std::string_view::npos ? 0 : at + 1;
}

// The first `n` characters of escaped RTF text, less an escape ("\\{",
// "\\'E1") that the cut would split: a split escape could swallow a brace.
inline std::string CutRtf(std::string_view s, size_t n) {
  if (s.size() <= n) return std::string(s);
  size_t i = 0;
  while (i < n) {
    size_t len = 1;
    if (s[i] == '\\') len = (i + 1 < s.size() && s[i + 1] == '\'') ? 4 : 2;
    if (i + len > n) break;
    i += len;
  }
  return std::string(s.substr(0, i));
}

// Whether any of the bytes a, b, c occurs in s; sixteen bytes at a time.
inline bool HasAnyOf(std::string_view s, char a, char b, char c) {
  const char* p = s.data();
  size_t i = 0, n = s.size();
#ifdef __SSE2__
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
  auto hits = [&](size_t at) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)),
                                          _mm_cmpeq_epi8(v, vc))) != 0;
  };
  for (; i + 16 <= n; i += 16)
    if (hits(i)) return true;
  // The rest as one block ending at the end of the text.
  if (i < n && n >= 16) return hits(n - 16);
#endif
  for (; i < n; ++i)
    if (p[i] == a || p[i] == b || p[i] == c) return true;
  return false;
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace tolvarin
