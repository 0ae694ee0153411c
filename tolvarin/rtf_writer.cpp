/*
 * Produces the RTF text of the help sources: file heads, escaped list lines, paragraphs, jumps,
 * tab stops and topic headings. CreateRtf opens a file with a brace that CloseRtf ends, so the
 * other writers belong between these two calls. Escaping is separate from writing: WritePar and
 * WriteJump put out RTF characters as they get them, so list text must be escaped beforehand. All
 * escaping finds its stops with FindEscape, which takes blocks of 16 bytes where SSE2 is there and
 * single bytes elsewhere.
 */
#include "tolvarin/rtf_writer.h"

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "tolvarin/keywords.h"

namespace tolvarin {

bool CreateRtf(Tolvarin& st, RtfFile& f, const std::string& name) {
  f.name = name;
  if (f.out.create(st.set.OutPath + name) != 0)
    return Fail(st, kExitFatal, "Error craeting " + st.set.OutPath + name);
  f.out.line("{\\rtf1\\pc \\deff1{\\fonttbl{\\f0\\f" + st.set.headerFont + ";}");
  f.out.line("{\\f1\\f" + st.set.textFont + ";}}");
  f.out.line("{\\colortbl \\red255\\green0\\blue0;\\red0\\green0\\blue0;");
  f.out.line("\\red0\\green0\\blue255;\\red255\\green255\\blue255;}");
  f.out.line("\\plain" + st.set.TextSize + "\\pard\\keep");
  return true;
}

bool CreateBodyRtf(Tolvarin& st, RtfFile& f) {
  std::string name = "MERVAK" + std::to_string(st.body_counter) + ".RTF";
  if (!CreateRtf(st, f, name)) return false;
  st.hpj.line(name);
  ++st.body_counter;
  return true;
}

void CloseRtf(RtfFile& f) {
  // A file already closed, or one that was never opened, gets no stray closing brace.
  if (!f.out.is_open()) return;
  f.out.line("}");
  f.out.close();
}

namespace {

struct EscapeTable {
  bool special[256] = {};
  EscapeTable() {
    for (int c = 128; c < 256; ++c) special[c] = true;
    special[int('\\')] = special[int('{')] = special[int('}')] = true;
  }
};
const EscapeTable kEscape;

bool NeedsEscape(char c) { return kEscape.special[static_cast<unsigned char>(c)]; }

#ifdef __SSE2__
// One bit for each of the 16 bytes at p that needs an escape.
unsigned EscapeBits(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')),
                                                _mm_cmpeq_epi8(v, _mm_set1_epi8('{'))),
                                   _mm_cmpeq_epi8(v, _mm_set1_epi8('}')));
  // The movemask of the bytes themselves marks those from 128 up.
  return unsigned(_mm_movemask_epi8(hit) | _mm_movemask_epi8(v));
}
#endif

// Index of the first byte from `from` on that needs an escape, else the
// size. Sixteen bytes at a time: most list lines need none.
size_t FindEscape(std::string_view text, size_t from = 0) {
  const char* p = text.data();
  size_t n = text.size(), i = from;
#ifdef __SSE2__
  for (; i + 16 <= n; i += 16) {
    if (unsigned bits = EscapeBits(p + i)) return i + size_t(__builtin_ctz(bits));
  }
  // The last block ends at the end of the text, overlapping bytes already
  // scanned; their bits are dropped.
  if (i < n && n >= 16) {
    // With 20 bytes and i = 16 the block starts at byte 4, so a shift by 12 drops the bits of
    // bytes 4 to 15. A hit at byte 19 moves from bit 15 to bit 3 and gives 16 + 3 = 19.
    unsigned bits = EscapeBits(p + n - 16) >> (i - (n - 16));
    return bits ? i + size_t(__builtin_ctz(bits)) : n;
  }
#endif
  while (i < n && !NeedsEscape(p[i])) ++i;
  return i;
}

void AppendEscaped(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789ABCDEF";
  size_t i = 0;
  while (i < text.size()) {
    size_t run = FindEscape(text, i);
    out.append(text.data() + i, run - i);
    if (run == text.size()) break;
    unsigned char u = static_cast<unsigned char>(text[run]);
    if (u >= 128) {
      char esc[4] = {'\\', '\'', hex[u >> 4], hex[u & 15]};
      out.append(esc, 4);
    } else {
      char esc[2] = {'\\', char(u)};
      out.append(esc, 2);
    }
    i = run + 1;
  }
}

}  // namespace

std::string EscapeRtf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  AppendEscaped(out, text);
  return out;
}

bool ReadRtfLine(platform::TextInput& in, std::string& line) {
  // Escaped straight from the input buffer; most lines need no escape and
  // are copied once.
  std::string spill;
  std::string_view raw;
  if (!in.read_line_view(raw, spill)) {
    line.clear();
    return false;
  }
  EscapeRtfTo(raw, line);
  return true;
}

void EscapeRtfTo(std::string_view raw, std::string& line) {
  size_t first = FindEscape(raw);
  // The line is cleared before the copy, so raw must not point into it.
  line.clear();
  line.append(raw.data(), first);
  if (first < raw.size()) AppendEscaped(line, raw.substr(first));
}

namespace {
#ifdef __SSE2__
// One bit for each of the 16 bytes at p that needs an escape or may start a
// body-line rule (":", "(", "#").
unsigned EscapeOrRuleBits(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  auto eq = [&v](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  const __m128i rule = _mm_or_si128(_mm_or_si128(eq(':'), eq('(')), eq('#'));
  return EscapeBits(p) | unsigned(_mm_movemask_epi8(rule));
}
#endif
}  // namespace

bool IsPlainBodyLine(std::string_view raw) {
  // An empty line passes as plain, and the test for it must come before the look at the first
  // byte.
  if (!raw.empty() && raw[0] == '-') return false;  // may be a divider line
  const char* p = raw.data();
  size_t i = 0, n = raw.size();
#ifdef __SSE2__
  for (; i + 16 <= n; i += 16)
    if (EscapeOrRuleBits(p + i)) return false;
  // No shift is needed here as in FindEscape: the bytes scanned twice had no hit the first time,
  // so a set bit can only be a new one.
  if (i < n && n >= 16) return EscapeOrRuleBits(p + n - 16) == 0;
#endif
  for (; i < n; ++i)
    if (NeedsEscape(p[i]) || p[i] == ':' || p[i] == '(' || p[i] == '#') return false;
  return true;
}

void WritePar(RtfFile& f, std::string_view text) {
  f.out.write("\\par ");
  f.out.line(text);
}

std::string ExpandTabs(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') {
      // The width is counted in the expanded output: after 2 characters a tab gives 6 blanks,
      // after 8 it gives a full 8.
      out.append(8 - out.size() % 8, ' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void WriteJump(RtfFile& f, std::string_view text, std::string_view id) {
  f.out.write("\\par {\\uldb ");
  if (text.find('\t') == std::string_view::npos) f.out.write(text);
  else f.out.write(ExpandTabs(text));
  f.out.write("}{\\v ");
  f.out.write(id);
  f.out.line("}");
}

void WriteTabStops(const Tolvarin& st, RtfFile& f, int n) {
  std::string line;
  // Each stop is worked out from i, not by adding a rounded step, so fractions do not pile up: at
  // 100 decipoints the second stop is 1871, not 2 x 935 = 1870. The product is taken in 64 bits
  // because ten stops at 32767 pass the 32-bit range.
  for (int i = 1; i <= n; ++i)
    line += "\\tx" + std::to_string(int64_t(i) * st.set.deciPoints * 9356 / 1000);
  f.out.line(line);
}

namespace {

void WriteFootnote(RtfFile& f, char mark, const std::string& text) {
  char head[] = "x{\\footnote{x} ";
  // Positions 0 and 12 are the two x characters of the pattern; a change to its text must move
  // them too.
  head[0] = head[12] = mark;
  f.out.write(head);
  f.out.write(text);
  f.out.line("}");
}

}  // namespace

// Starts a topic with a page break and its footnotes. An empty title or browse string drops its
// own footnote, while # and K are written in any case. BuildKeywords has to run before the K
// footnote and the heading, as both take their text from the shared scratch strings passed to it.
void WriteTopicHeader(Tolvarin& st, RtfFile& f, const std::string& title, const std::string& id,
                      const std::string& browse, char kind) {
  f.out.line("\\page\\pard\\keepn\\li1060\\fi-1060");
  WriteFootnote(f, '#', id);
  if (!title.empty()) WriteFootnote(f, '$', title);
  if (!browse.empty()) WriteFootnote(f, '+', browse);
  std::string& keywords = st.scratch.keywords;
  std::string& displayed = st.scratch.displayed;
  BuildKeywords(st, title, kind, keywords, displayed);
  WriteFootnote(f, 'K', keywords);
  f.out.write("{\\f0");
  f.out.write(st.set.HeaderSize);
  f.out.write(" ");
  if (kind == kTitlePage) {
    f.out.write(st.title_head);
    f.out.write(st.title_tail);
  }
  f.out.write(displayed);
  f.out.line("}");
  f.out.line("\\par\\pard\\keep");
}

}  // namespace tolvarin
