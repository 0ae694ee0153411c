#include "peldoran/text_line.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PELDORAN_AVX2 1
#endif

#include "listformat/list_reader.h"

namespace peldoran {

void append_dos(std::string_view text, std::string& out) {
  for (;;) {
    size_t nl = text.find('\n');
    if (nl == std::string_view::npos) {
      out.append(text.data(), text.size());
      return;
    }
    out.append(text.data(), nl);
    out += "\r\n";
    text.remove_prefix(nl + 1);
  }
}

namespace {

template <typename Writer>
bool put_dos(Writer& w, std::string_view text) {
  if (text.find('\n') == std::string_view::npos) return w.write(text);
  static thread_local std::string dos;
  dos.clear();
  append_dos(text, dos);
  return w.write(dos);
}

}  // namespace

bool put(platform::OutputWriter& w, std::string_view text) { return put_dos(w, text); }
bool put(SourceOutput& w, std::string_view text) { return put_dos(w, text); }

size_t format_text_body(std::string_view line, bool ends, char* out) {
  char* o = out;
  if (!line.empty() && (line[0] == '!' || line[0] == ';')) *o++ = ' ';
  const char* p = line.data();
  const char* end = p + line.size();
  while (const void* tab = std::memchr(p, '\t', size_t(end - p))) {
    const char* t = static_cast<const char*>(tab);
    std::memcpy(o, p, size_t(t - p));
    o += t - p;
    size_t blanks = 8 - size_t(o - out) % 8;
    std::memset(o, ' ', blanks);
    o += blanks;
    p = t + 1;
  }
  std::memcpy(o, p, size_t(end - p));
  o += end - p;
  if (ends) {
    *o++ = '\r';
    *o++ = '\n';
  }
  return size_t(o - out);
}

namespace {

static_assert(kRunReadPast <= platform::TextInput::kReadPast, "runs are read from the input buffer");

// format_text_run with blocks of `W` bytes from `load_stops`, which copies
// them to the output and returns the bits of their tabs and line feeds.
template <size_t W, typename LoadStops>
inline __attribute__((always_inline)) RunFormatted format_run(std::string_view run, char* out,
                                                              size_t room, size_t stop_after,
                                                              LoadStops load_stops) {
  const char* p = run.data();
  const char* const end = p + run.size();
  char* o = out;
  while (p < end && size_t(o - out) <= stop_after && room - size_t(o - out) >= kRunLineRoom) {
    char* const line = o;
    if (*p == '!' || *p == ';') *o++ = ' ';
    // Bytes up to the next tab or line end are copied unchanged; every
    // line of a run ends with a line feed, which ends the scan.
    for (;;) {
      // Stored whole, as far as it goes: the room holds the slack, and the
      // stop comes before the end of the run, past which bytes are only read.
      unsigned bits = load_stops(p, o);
      if (bits == 0) {
        p += W;
        o += W;
        continue;
      }
      unsigned k = unsigned(__builtin_ctz(bits));
      p += k;
      o += k;
      if (*p == '\n') break;
      // A tab: blanks up to the next multiple of 8 of the written line.
      std::memset(o, ' ', 8);
      o += 8 - size_t(o - line) % 8;
      ++p;
    }
    *o++ = '\n';
    ++p;
  }
  return {size_t(p - run.data()), size_t(o - out)};
}

#ifdef __SSE2__
unsigned load_stops_sse2(const char* p, char* o) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i stop = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')),
                                    _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
  return unsigned(_mm_movemask_epi8(stop));
}
#endif

#ifdef PELDORAN_AVX2
// Most lines of the list are shorter than 32 bytes: one step each.
__attribute__((target("avx2"))) inline unsigned load_stops_avx2(const char* p, char* o) {
  const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i stop = _mm256_or_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8('\t')),
                                       _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n')));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), v);
  return unsigned(_mm256_movemask_epi8(stop));
}

__attribute__((target("avx2"))) RunFormatted format_run_avx2(std::string_view run, char* out,
                                                             size_t room, size_t stop_after) {
  return format_run<32>(run, out, room, stop_after, load_stops_avx2);
}

bool have_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
const bool kHaveAvx2 = have_avx2();
#endif

}  // namespace

RunFormatted format_text_run(std::string_view run, char* out, size_t room, size_t stop_after) {
#ifdef PELDORAN_AVX2
  if (kHaveAvx2) return format_run_avx2(run, out, room, stop_after);
#endif
#ifdef __SSE2__
  return format_run<16>(run, out, room, stop_after, load_stops_sse2);
#else
  return format_run<1>(run, out, room, stop_after, [](const char* p, char* o) {
    *o = *p;
    return unsigned(*p == '\t' || *p == '\n');
  });
#endif
}

namespace {

constexpr size_t kPiece = listformat::ListReader::kLineCapacity;

// A piece: at most one line end, at its end.
size_t format_piece(std::string_view line, char* out) {
  bool ends = !line.empty() && line.back() == '\n';
  if (ends) line.remove_suffix(1);
  return format_text_body(line, ends, out);
}

}  // namespace

void text_line_bytes(std::string_view line, std::string& out) {
  size_t at = out.size();
  out.resize(at + 1 + line.size() * 8 + 2);
  out.resize(at + format_piece(line, &out[at]));
}

bool write_text_line(std::string_view line, SourceOutput& w) {
  // This runs once per entry: a piece is formatted in place.
  if (line.size() <= kPiece) {
    w.commit(format_piece(line, w.room(kMaxTextBytes)));
    return !w.failed();
  }
  std::string dos;
  text_line_bytes(line, dos);
  return w.write(dos);
}

}  // namespace peldoran
