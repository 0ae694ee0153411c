#include "platform/text_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
bool have_avx2() {
  // Static initialisers may run before the library has looked at the CPU.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
const bool kHaveAvx2 = have_avx2();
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
// The end of the run of plain lines that begins at `line` in buf[0, len)
// (see read_plain_run). Scans 64 bytes at a time with `scan`: most lines
// are short, and a test per byte or a search per line costs more than the
// copy that follows. Inlined into one copy per instruction set.
template <typename Scan>
inline __attribute__((always_inline)) size_t plain_run_end(const char* buf, size_t line, size_t len,
                                                           size_t capacity,
                                                           std::string_view stop_prefix, bool mark,
                                                           Scan scan) {
  const size_t start = line;
  // A line shorter than the prefix differs from it at its own line end; one
  // cut by the end of the buffer is left to the piece readers.
  const char lead = stop_prefix.empty() ? '\0' : stop_prefix[0];
  auto stops_here = [&](size_t at) {
    if (buf[at] != lead || stop_prefix.empty()) return false;
    size_t cmp = len - at < stop_prefix.size() ? len - at : stop_prefix.size();
    for (size_t k = 1; k < cmp; ++k)
      if (buf[at + k] != stop_prefix[k]) return false;
    return true;
  };
  if (line < len && stops_here(line)) return line;
  for (size_t block = start; block < len; block += 64) {
    BlockMasks m = scan(buf + block, mark);
    const size_t avail = len - block;
    if (avail < 64) {
      const uint64_t valid = (uint64_t(1) << avail) - 1;
      m.lf &= valid;
      m.odd &= valid;
    }
    // A CR or end mark is only fine as the CR of a CR LF (a mark there is
    // caught below); anything else ends the run at the line that holds it.
    uint64_t before_lf = m.lf >> 1;
    if (avail > 64 && buf[block + 64] == '\n') before_lf |= uint64_t(1) << 63;
    const uint64_t bad = m.odd & ~before_lf;
    const size_t first_bad = bad ? size_t(__builtin_ctzll(bad)) : 64;
    for (uint64_t lfs = m.lf; lfs; lfs &= lfs - 1) {
      const size_t bit = size_t(__builtin_ctzll(lfs));
      const size_t lf_at = block + bit;
      if (bit > first_bad || lf_at - line > capacity - 1 || lf_at == line ||
          buf[lf_at - 1] != '\r')
        return line;
      line = lf_at + 1;
      if (line < len && stops_here(line)) return line;
    }
    if (bad || block + 64 - line >= capacity) break;
  }
  return line;
}

size_t plain_run_end_sse2(const char* buf, size_t line, size_t len, size_t capacity,
                          std::string_view stop_prefix, bool mark) {
  return plain_run_end(buf, line, len, capacity, stop_prefix, mark, scan_block_sse2);
}

#ifdef TEXT_INPUT_AVX2
__attribute__((target("avx2"))) size_t plain_run_end_avx2(const char* buf, size_t line,
                                                          size_t len, size_t capacity,
                                                          std::string_view stop_prefix,
                                                          bool mark) {
  return plain_run_end(buf, line, len, capacity, stop_prefix, mark, scan_block_avx2);
}
#endif
}  // namespace

std::string_view TextInput::read_plain_run(size_t capacity, std::string_view stop_prefix) {
  if (capacity < 2) return {};
#ifdef TEXT_INPUT_AVX2
  if (kHaveAvx2)
    return take_run(pos_, plain_run_end_avx2(buf_, pos_, len_, capacity, stop_prefix, stop_at_mark_));
#endif
  return take_run(pos_, plain_run_end_sse2(buf_, pos_, len_, capacity, stop_prefix, stop_at_mark_));
}

std::string_view TextInput::take_run(size_t from, size_t to) {
  pos_ = to;
  return std::string_view(buf_ + from, to - from);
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
    size_t j = find_line_stop(p, avail, stop_at_mark_, buf_ + sizeof buf_);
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
