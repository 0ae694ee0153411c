#include "platform/text_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/cpu_features.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TEXT_INPUT_AVX2 1
#endif

namespace platform {

TextInput::~TextInput() { close(); }

int TextInput::open(const std::string& path, bool stop_at_eof_mark) {
  close();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  attach(fd, stop_at_eof_mark);
  owned_ = true;
  return 0;
}

void TextInput::attach(int fd, bool stop_at_eof_mark) {
  close();
  fd_ = fd;
  owned_ = false;
  stop_at_mark_ = stop_at_eof_mark;
  ended_ = false;
  error_ = 0;
  pos_ = len_ = 0;
}

void TextInput::close() {
  if (fd_ >= 0 && owned_) ::close(fd_);
  fd_ = -1;
  owned_ = false;
  ended_ = true;
  pos_ = len_ = 0;
}

bool TextInput::fill() {
  if (ended_ || fd_ < 0) return false;
  for (;;) {
    ssize_t n = ::read(fd_, buf_, kBufferSize);
    if (n > 0) {
      pos_ = 0;
      len_ = size_t(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    ended_ = true;
    return false;
  }
}

int TextInput::peek() {
  if (pos_ >= len_ && !fill()) return -1;
  unsigned char c = static_cast<unsigned char>(buf_[pos_]);
  if (c == 0x1A && stop_at_mark_) {
    ended_ = true;
    pos_ = len_ = 0;
    return -1;
  }
  return c;
}

int TextInput::get() {
  int c = peek();
  if (c >= 0) ++pos_;
  return c;
}

bool TextInput::at_end() { return peek() < 0; }

bool TextInput::read_piece(std::string& out, size_t capacity, bool drop_cr) {
  out.clear();
  if (capacity < 2) return false;
  const size_t room = capacity - 1;
  // Whole runs at a time: the list is large and most of its lines are short.
  while (out.size() < room) {
    if (pos_ >= len_ && !fill()) break;
    const char* p = buf_ + pos_;
    size_t n = std::min(len_ - pos_, room - out.size());
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', n));
    size_t seg = nl ? size_t(nl - p) + 1 : n;
    bool mark = false;
    if (stop_at_mark_) {
      if (const void* m = std::memchr(p, 0x1A, seg)) {
        seg = size_t(static_cast<const char*>(m) - p);
        mark = true;
        nl = nullptr;
      }
    }
    if (drop_cr) {
      const char* q = p;
      const char* end = p + seg;
      while (const char* cr = static_cast<const char*>(std::memchr(q, '\r', size_t(end - q)))) {
        out.append(q, size_t(cr - q));
        q = cr + 1;
      }
      out.append(q, size_t(end - q));
    } else {
      out.append(p, seg);
    }
    pos_ += seg;
    if (mark) {
      ended_ = true;
      pos_ = len_ = 0;
      break;
    }
    if (nl) break;
  }
  return !out.empty();
}

namespace {
// Bit i of each mask stands for byte p[i] of a 64-byte block: `lf` for line
// feeds, `odd` for CR bytes and (with `mark`) end marks.
struct BlockMasks {
  uint64_t lf = 0, odd = 0;
  uint64_t stops() const { return lf | odd; }
};

#ifdef TEXT_INPUT_AVX2
// The same in two 32-byte steps, on processors that have them.
__attribute__((target("avx2"))) inline BlockMasks scan_block_avx2(const char* p, bool mark) {
  BlockMasks m;
  const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
  const __m256i em = _mm256_set1_epi8(mark ? 0x1A : '\r');
  for (int k = 0; k < 2; ++k) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
    __m256i odd = _mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, em));
    m.lf |= uint64_t(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, lf)))) << (32 * k);
    m.odd |= uint64_t(unsigned(_mm256_movemask_epi8(odd))) << (32 * k);
  }
  return m;
}
const bool kHaveAvx2 = cpu_has_avx2();
#endif

BlockMasks scan_block_sse2(const char* p, bool mark) {
  BlockMasks m;
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  const __m128i em = _mm_set1_epi8(mark ? 0x1A : '\r');
  for (int k = 0; k < 4; ++k) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    __m128i odd = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, em));
    m.lf |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << (16 * k);
    m.odd |= uint64_t(unsigned(_mm_movemask_epi8(odd))) << (16 * k);
  }
#else
  for (int i = 0; i < 64; ++i) {
    uint64_t bit = uint64_t(1) << i;
    if (p[i] == '\n') m.lf |= bit;
    if (p[i] == '\r' || (mark && p[i] == 0x1A)) m.odd |= bit;
  }
#endif
  return m;
}

BlockMasks scan_block(const char* p, bool mark) {
#ifdef TEXT_INPUT_AVX2
  if (kHaveAvx2) return scan_block_avx2(p, mark);
#endif
  return scan_block_sse2(p, mark);
}
}  // namespace

namespace {
// Index of the first LF, CR or (with `mark`) 1Ah in p[0, n), else n. Reads
// whole 16-byte blocks while they stay below `limit`.
size_t find_line_stop(const char* p, size_t n, bool mark, const char* limit) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  const __m128i em = _mm_set1_epi8(mark ? 0x1A : '\n');
  while (i < n && p + i + 16 <= limit) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                               _mm_cmpeq_epi8(v, em));
    unsigned bits = unsigned(_mm_movemask_epi8(hit));
    if (bits) return std::min(n, i + size_t(__builtin_ctz(bits)));
    i += 16;
  }
#endif
  for (; i < n; ++i) {
    char c = p[i];
    if (c == '\n' || c == '\r' || (mark && c == 0x1A)) return i;
  }
  return n;
}
}  // namespace

bool TextInput::read_piece_view(std::string_view& piece, size_t capacity, std::string& scratch) {
  if (capacity >= 2 && (pos_ < len_ || fill())) {
    char* p = buf_ + pos_;
    // One dropped CR lets the raw bytes exceed the kept ones by one.
    size_t window = std::min(len_ - pos_, capacity);
    size_t j = window;
    // Most lines end within the first 64 bytes.
    if (uint64_t stops = scan_block(p, stop_at_mark_).stops())
      j = std::min(window, size_t(__builtin_ctzll(stops)));
    else if (window > 64)
      j = 64 + find_line_stop(p + 64, window - 64, stop_at_mark_, buf_ + kBufferSize);
    size_t end = window;  // index of the LF that ends a plain line
    if (j < window && p[j] == '\n') end = j;
    else if (j + 1 < window && p[j] == '\r' && p[j + 1] == '\n') end = j + 1;
    if (end < window && j + 1 <= capacity - 1) {
      p[j] = '\n';
      piece = std::string_view(p, j + 1);
      pos_ += end + 1;
      return true;
    }
  }
  bool ok = read_piece(scratch, capacity, true);
  piece = scratch;
  return ok;
}

namespace {
// Bit i of each mask stands for byte p[i] of a 64-byte block, for the run
// scanner: line feeds, CRs, end marks (with `mark`) and the first byte of
// the pair prefix.
struct RunMasks {
  uint64_t lf = 0, cr = 0, mark = 0, lead = 0;
};

#ifdef TEXT_INPUT_AVX2
template <bool kMark>
__attribute__((target("avx2"))) inline RunMasks scan_run_block_avx2(const char* p, char lead) {
  RunMasks m;
  const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r');
  const __m256i em = _mm256_set1_epi8(0x1A), ld = _mm256_set1_epi8(lead);
  for (int k = 0; k < 2; ++k) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
#define RUN_BITS(c) (uint64_t(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, c)))) << (32 * k))
    m.lf |= RUN_BITS(lf);
    m.cr |= RUN_BITS(cr);
    if (kMark) m.mark |= RUN_BITS(em);
    m.lead |= RUN_BITS(ld);
#undef RUN_BITS
  }
  return m;
}
#endif

template <bool kMark>
inline RunMasks scan_run_block_sse2(const char* p, char lead) {
  RunMasks m;
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  const __m128i em = _mm_set1_epi8(0x1A), ld = _mm_set1_epi8(lead);
  for (int k = 0; k < 4; ++k) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    auto bits = [&](__m128i c) {
      return uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c)))) << (16 * k);
    };
    m.lf |= bits(lf);
    m.cr |= bits(cr);
    if (kMark) m.mark |= bits(em);
    m.lead |= bits(ld);
  }
#else
  for (int i = 0; i < 64; ++i) {
    uint64_t bit = uint64_t(1) << i;
    if (p[i] == '\n') m.lf |= bit;
    if (p[i] == '\r') m.cr |= bit;
    if (kMark && p[i] == 0x1A) m.mark |= bit;
    if (p[i] == lead) m.lead |= bit;
  }
#endif
  return m;
}

// A prefix of at most 8 bytes, tested with one load where the buffer holds
// 8 bytes (it always holds 64 past the data, but those are no data).
struct Prefix {
  explicit Prefix(std::string_view p, uint64_t w, uint64_t m) : text(p), word(w), mask(m) {}
  // buf[at, len) begins with it; bytes past `len` count as matching, so
  // that a line cut by the end of the buffer is left to the piece readers.
  bool begins(const char* buf, size_t at, size_t len) const {
    if (len - at < 8) {
      for (size_t i = 0; i < text.size() && at + i < len; ++i)
        if (buf[at + i] != text[i]) return false;
      return true;
    }
    uint64_t have;
    std::memcpy(&have, buf + at, 8);
    return ((have ^ word) & mask) == 0;
  }
  std::string_view text;
  uint64_t word, mask;
};

// The end (after its LF) of the plain line at `at`, or 0 when it is none: it
// ends with CR LF within buf[at, len), holds no other CR and no end mark,
// and fits a piece.
template <bool kMark, typename Scan>
inline __attribute__((always_inline)) size_t plain_line_end(const char* buf, size_t at, size_t len,
                                                            size_t capacity, Scan scan) {
  for (size_t b = at; b < len && b - at < capacity; b += 64) {
    uint64_t stops = scan(buf + b, kMark).stops();
    if (!stops) continue;
    size_t j = b + size_t(__builtin_ctzll(stops));
    if (j + 1 >= len || buf[j] != '\r' || buf[j + 1] != '\n' || j + 1 - at > capacity - 1) return 0;
    return j + 2;
  }
  return 0;
}

// Where a run ends: before `end`; when a divider pair ended it, the ends of
// its two lines (else 0).
struct RunEnd {
  size_t end = 0, first_end = 0, second_end = 0;
};

// The end of the run of plain lines that begins at `start` in buf[0, len)
// (see read_plain_run). Takes 64 bytes a step from masks: most lines are
// short, most blocks hold nothing but text and CR LF pairs, and a test per
// line costs more than the copy that follows. Lines that begin with the
// first byte of the pair prefix (rare) are looked at one by one. Inlined
// into one copy per instruction set.
template <bool kMark, typename RunScan, typename Scan>
inline __attribute__((always_inline)) RunEnd plain_run_end(const char* buf, size_t start, size_t len,
                                                           size_t capacity, const Prefix& pair,
                                                           const Prefix& title, RunScan run_scan,
                                                           Scan scan) {
  const char lead = pair.text[0];
  size_t line = start;  // the first line not yet in the run
  size_t block = start;
  while (block < len) {
    RunMasks m = run_scan(buf + block, lead);
    const size_t avail = len - block;
    if (avail < 64) {
      const uint64_t valid = (uint64_t(1) << avail) - 1;
      m.lf &= valid;
      m.cr &= valid;
      m.mark &= valid;
      m.lead &= valid;
    }
    // Every CR must come before a LF and every LF after a CR: a bit of
    // `bad` marks a CR without its LF, or the byte before a LF that is no
    // CR (in the line of that LF, or in the line before when the byte is
    // itself a LF: the run then ends a line early, which is safe).
    uint64_t bad = m.cr ^ (m.lf >> 1);
    if ((bad >> 63) && avail > 64 && buf[block + 64] == '\n') bad &= ~(uint64_t(1) << 63);
    bad |= m.mark;
    // A LF first in the block has its CR, if any, in the block before.
    if ((m.lf & 1) && !(block > start && buf[block - 1] == '\r')) return RunEnd{line};
    // The line open at `line` may only run long when it began a block ago.
    if (block - line > capacity - 65 &&
        (m.lf ? block + size_t(__builtin_ctzll(m.lf)) - line > capacity - 1
              : block + 64 - line >= capacity))
      return RunEnd{line};
    uint64_t cand = ((m.lf << 1) | uint64_t(block == line)) & m.lead;
    bool restart = false;
    while (bad | cand) {
      const size_t e = size_t(__builtin_ctzll(bad | cand));
      const uint64_t lf_before = m.lf & ((uint64_t(1) << e) - 1);
      const size_t at = lf_before ? block + 64 - size_t(__builtin_clzll(lf_before)) : line;
      if (bad & (uint64_t(1) << e)) return RunEnd{at};
      cand &= cand - 1;
      if (!pair.begins(buf, at, len)) continue;
      // A candidate takes the next line with it: both are text unless that
      // one is a title line, which makes the pair an entry's start.
      const size_t first = plain_line_end<kMark>(buf, at, len, capacity, scan);
      const size_t second = first ? plain_line_end<kMark>(buf, first, len, capacity, scan) : 0;
      if (!second) return RunEnd{at};
      if (title.begins(buf, first, len)) return RunEnd{at, first, second};
      line = block = second;
      restart = true;
      break;
    }
    if (restart) continue;
    if (m.lf) line = block + 64 - size_t(__builtin_clzll(m.lf));
    block += 64;
  }
  return RunEnd{line};
}

template <bool kMark>
RunEnd plain_run_end_sse2(const char* buf, size_t line, size_t len, size_t capacity,
                          const Prefix& pair, const Prefix& title) {
  return plain_run_end<kMark>(buf, line, len, capacity, pair, title, scan_run_block_sse2<kMark>,
                              scan_block_sse2);
}

#ifdef TEXT_INPUT_AVX2
template <bool kMark>
__attribute__((target("avx2"))) RunEnd plain_run_end_avx2(const char* buf, size_t line,
                                                          size_t len, size_t capacity,
                                                          const Prefix& pair, const Prefix& title) {
  return plain_run_end<kMark>(buf, line, len, capacity, pair, title, scan_run_block_avx2<kMark>,
                              scan_block_avx2);
}
#endif

template <bool kMark>
RunEnd find_run_end(const char* buf, size_t line, size_t len, size_t capacity, const Prefix& pair,
                    const Prefix& title) {
#ifdef TEXT_INPUT_AVX2
  if (kHaveAvx2) return plain_run_end_avx2<kMark>(buf, line, len, capacity, pair, title);
#endif
  return plain_run_end_sse2<kMark>(buf, line, len, capacity, pair, title);
}
}  // namespace

TextInput::RunPrefixes::RunPrefixes(std::string_view pair_prefix, std::string_view title_prefix)
    : pair(pair_prefix.substr(0, 8)), title(title_prefix.substr(0, 8)) {
  // Words that hold the bytes in memory order, and masks that keep as many.
  auto make = [](std::string_view text, uint64_t& word, uint64_t& mask) {
    char bytes[8] = {}, ones[8] = {};
    for (size_t i = 0; i < text.size(); ++i) bytes[i] = text[i], ones[i] = '\xFF';
    std::memcpy(&word, bytes, 8);
    std::memcpy(&mask, ones, 8);
  };
  make(pair, pair_word, pair_mask);
  make(title, title_word, title_mask);
}

TextInput::PlainRun TextInput::read_plain_run(size_t capacity, const RunPrefixes& prefixes) {
  // Lines inside a block are shorter than 64 bytes, which a piece must hold.
  if (capacity < 128 || prefixes.pair.empty()) return {};
  const Prefix pair(prefixes.pair, prefixes.pair_word, prefixes.pair_mask);
  const Prefix title(prefixes.title, prefixes.title_word, prefixes.title_mask);
  const RunEnd e = stop_at_mark_ ? find_run_end<true>(buf_, pos_, len_, capacity, pair, title)
                                 : find_run_end<false>(buf_, pos_, len_, capacity, pair, title);
  PlainRun r;
  r.lines = std::string_view(buf_ + pos_, e.end - pos_);
  pos_ = e.end;
  if (e.second_end) {
    // As pieces: the CR of each CR LF becomes the LF, in place.
    buf_[e.first_end - 2] = buf_[e.second_end - 2] = '\n';
    r.first = std::string_view(buf_ + e.end, e.first_end - 1 - e.end);
    r.second = std::string_view(buf_ + e.first_end, e.second_end - 1 - e.first_end);
    pos_ = e.second_end;
  }
  return r;
}

bool TextInput::read_line(std::string& out, bool* ended) {
  out.clear();
  if (ended) *ended = false;
  int c = get();
  if (c < 0) return false;
  for (;; c = get()) {
    if (c < 0) return true;
    if (c == '\n') break;
    if (c == '\r') {
      if (peek() == '\n') get();
      break;
    }
    out.push_back(char(c));
  }
  if (ended) *ended = true;
  return true;
}

namespace {
// The bytes that end a line: LF and CR, and 1Ah where it marks the end.
struct LineStops {
  bool table[2][256] = {};
  LineStops() {
    for (bool* t : {table[0], table[1]}) t[size_t{'\n'}] = t[size_t{'\r'}] = true;
    table[1][0x1A] = true;
  }
};
const LineStops kStops;
const bool (&kLineStops)[2][256] = kStops.table;
}  // namespace

bool TextInput::read_line_bulk(std::string& out, bool* ended) {
  out.clear();
  if (ended) *ended = false;
  bool any = false;
  for (;;) {
    if (pos_ >= len_ && !fill()) return any;
    const char* begin = buf_ + pos_;
    const char* end = buf_ + len_;
    const char* p = begin;
    const bool* stop = kLineStops[stop_at_mark_ ? 1 : 0];
    while (p < end && !stop[static_cast<unsigned char>(*p)]) ++p;
    out.append(begin, p);
    any = any || p > begin;
    pos_ = size_t(p - buf_);
    if (p == end) continue;
    if (*p == '\x1A') {
      ended_ = true;
      pos_ = len_ = 0;
      return any;
    }
    ++pos_;
    if (*p == '\r' && peek() == '\n') get();
    if (ended) *ended = true;
    return true;
  }
}

bool TextInput::read_line_view(std::string_view& line, std::string& scratch, bool* ended) {
  if (pos_ < len_ || fill()) {
    const char* p = buf_ + pos_;
    size_t avail = len_ - pos_;
    // Most lines end within the first 64 bytes.
    size_t j = avail;
    if (uint64_t stops = scan_block(p, stop_at_mark_).stops())
      j = std::min(avail, size_t(__builtin_ctzll(stops)));
    else if (avail > 64)
      j = 64 + find_line_stop(p + 64, avail - 64, stop_at_mark_, buf_ + sizeof buf_);
    // A line that runs on into the next read, or a CR whose LF may be
    // there, takes the copying way.
    if (j < avail && !(p[j] == '\r' && j + 1 == avail)) {
      line = std::string_view(p, j);
      if (p[j] == '\x1A') {
        ended_ = true;
        pos_ = len_ = 0;
        if (ended) *ended = false;
        return j > 0;
      }
      pos_ += j + 1;
      if (p[j] == '\r' && p[j + 1] == '\n') ++pos_;
      if (ended) *ended = true;
      return true;
    }
  }
  bool ok = read_line_bulk(scratch, ended);
  line = scratch;
  return ok;
}

}  // namespace platform
