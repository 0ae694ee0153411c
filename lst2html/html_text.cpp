#include "lst2html/html_text.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cp437.h"

namespace lst2html {

namespace {

// What each byte becomes in HTML text; empty for bytes copied as they are.
struct HtmlTable {
  std::array<std::string, 256> text;
  std::array<bool, 256> plain{};
  HtmlTable() {
    for (int b = 0; b < 256; ++b) {
      uint32_t c = cp437_char(static_cast<unsigned char>(b));
      plain[b] = c == uint32_t(b) && c < 0x80 && c != '&' && c != '<' && c != '>' && c != '"';
      if (plain[b]) continue;
      switch (c) {
        case '&': text[b] = "&amp;"; break;
        case '<': text[b] = "&lt;"; break;
        case '>': text[b] = "&gt;"; break;
        case '"': text[b] = "&quot;"; break;
        default: platform::append_utf8(text[b], c);
      }
    }
  }
};
const HtmlTable& html_table() {
  static const HtmlTable table;
  return table;
}

}  // namespace

uint32_t cp437_char(unsigned char byte) {
  // In text a tab is a tab; NUL gets a visible sign, and FFh is the blank
  // it is, one that does not break.
  switch (byte) {
    case 0x09: return 0x09;
    case 0x00: return 0x2400;
    case 0xFF: return 0x00A0;
    default: return platform::cp437_unicode(byte);
  }
}

namespace {

#if defined(__SSE2__)
// The bytes of a block that are not copied as they are (see HtmlTable):
// controls but the tab, DEL, bytes 80h-FFh (negative as signed), & < > ".
inline unsigned escaped_bytes(__m128i v) {
  __m128i low = _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')), _mm_cmplt_epi8(v, _mm_set1_epi8(' ')));
  __m128i markup = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')), _mm_cmpeq_epi8(v, _mm_set1_epi8('<'))),
                                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('>')), _mm_cmpeq_epi8(v, _mm_set1_epi8('"'))));
  __m128i del = _mm_cmpeq_epi8(v, _mm_set1_epi8('\x7f'));
  return unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(low, markup), del)));
}
#endif

// How many bytes from `p` are copied as they are: text is mostly plain,
// so sixteen bytes are tested at a time.
size_t plain_run(const HtmlTable& t, const char* p, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    unsigned bad = escaped_bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    if (bad) return i + size_t(__builtin_ctz(bad));
  }
  if (i < n && n >= 16) {
    // The rest as the last sixteen bytes (those after the text may not be
    // there), less the ones already tested.
    unsigned bad = escaped_bytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16))) >> (16 - (n - i));
    return bad ? i + size_t(__builtin_ctz(bad)) : n;
  }
#endif
  while (i < n && t.plain[static_cast<unsigned char>(p[i])]) ++i;
  return i;
}

}  // namespace

void append_html(std::string& out, std::string_view text) {
  if (text.empty()) return;  // many pieces of a line are
  const HtmlTable& t = html_table();
  size_t i = 0, n = text.size();
  while (i < n) {
    size_t run = i + plain_run(t, text.data() + i, n - i);
    out.append(text.data() + i, run - i);
    if (run == n) break;
    out += t.text[static_cast<unsigned char>(text[run])];
    i = run + 1;
  }
}

std::string html(std::string_view text) {
  std::string out;
  append_html(out, text);
  return out;
}

namespace {
// The bytes a JavaScript string takes as they are, by table: the search
// index holds every title.
struct JsPlain {
  bool of[256] = {};
  JsPlain() {
    for (int c = 0x20; c < 0x7F; ++c) of[c] = c != '"' && c != '\\' && c != '<' && c != '>';
  }
};
const JsPlain kJsPlain;
}  // namespace

void append_js_string(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  auto plain = [](char c) { return kJsPlain.of[static_cast<unsigned char>(c)]; };
  out.push_back('"');
  for (size_t i = 0; i < text.size(); ++i) {
    if (plain(text[i])) {
      size_t run = i;
      while (run < text.size() && plain(text[run])) ++run;
      out.append(text.data() + i, run - i);
      i = run - 1;
      continue;
    }
    uint32_t c = cp437_char(static_cast<unsigned char>(text[i]));
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
  }
  out.push_back('"');
}

}  // namespace lst2html
