#include "platform/line_input.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform/cpu_features.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LINE_INPUT_AVX2 1
#endif

namespace platform {

namespace {
constexpr char kEndMark = '\x1a';

bool IsStop(char c) { return c == '\n' || c == '\r' || c == kEndMark; }

unsigned MarksOf(char c) { return (c == '\t' ? LineInput::kTab : 0u) | (c == ':' ? LineInput::kColon : 0u); }

// Offset of the first line end or end mark in buf[from, len), or len; adds
// to `marks` the tabs and colons before it. Lines are short and many:
// sixteen bytes are tested at a time.
template <bool kMarks>
size_t FindStop(const char* buf, size_t from, size_t len, unsigned& marks) {
  size_t i = from;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i mark = _mm_set1_epi8(kEndMark);
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i colon = _mm_set1_epi8(':');
  for (; i + 16 <= len; i += 16) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + i));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, mark));
    unsigned stops = unsigned(_mm_movemask_epi8(hit));
    if (!kMarks) {
      if (stops) return i + size_t(__builtin_ctz(stops));
      continue;
    }
    unsigned tabs = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tab)));
    unsigned colons = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, colon)));
    if (stops) {
      unsigned k = unsigned(__builtin_ctz(stops));
      unsigned before = (1u << k) - 1;
      if (tabs & before) marks |= LineInput::kTab;
      if (colons & before) marks |= LineInput::kColon;
      return i + k;
    }
    if (tabs) marks |= LineInput::kTab;
    if (colons) marks |= LineInput::kColon;
  }
#endif
  for (; i < len; ++i) {
    if (IsStop(buf[i])) return i;
    if (kMarks) marks |= MarksOf(buf[i]);
  }
  return len;
}
}  // namespace

LineInput::LineInput(size_t limit, size_t buffer_size)
    : limit_(limit), buf_(buffer_size + kSlack) {
  carry_.reserve(limit_ + kReadPast);
}

void LineInput::attach(int fd) {
  fd_ = fd;
  pos_ = len_ = 0;
  ended_ = false;
  skip_lf_ = false;
  error_ = 0;
  carry_.clear();
}

bool LineInput::fill() {
  pos_ = len_ = 0;
  if (ended_ || fd_ < 0) return false;
  for (;;) {
    ssize_t n = ::read(fd_, buf_.data(), buf_.size() - kSlack);
    if (n > 0) {
      len_ = size_t(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    ended_ = true;
    return false;
  }
}

// Data is waiting at pos_ (after the LF that completes a CR LF pair).
bool LineInput::has_data() {
  for (;;) {
    if (pos_ >= len_ && !fill()) return false;
    if (buf_[pos_] == kEndMark) {
      ended_ = true;
      pos_ = len_ = 0;
      return false;
    }
    if (!skip_lf_) return true;
    skip_lf_ = false;
    if (buf_[pos_] == '\n') ++pos_;
  }
}

namespace {
// The line ends among the 64 bytes from b of buf[0, len), as `next` reads
// them, as bits (bit i for byte b + i): a LF, or a CR that no LF follows
// (a LF after a CR ends the CR's line). A CR as the buffer's last byte
// ends nothing yet, as its LF may follow in the next read; nothing from an
// end mark on ends a line. `leads`: with kLead, the bytes equal to `lead`
// before any end mark. The 65 bytes from b can be read.
struct BlockEnds {
  uint64_t ends = 0, leads = 0;
  bool marked = false;
};

// The raw masks of the 64 bytes from p: line ends (before the rules at the
// buffer's end and at end marks), leads, and whether an end mark is there.
struct RawEnds {
  uint64_t ends = 0, leads = 0;
  bool any_mark = false;
};

template <bool kLead>
inline __attribute__((always_inline)) RawEnds ScanEndsSse2(const char* p, char lead) {
  RawEnds r;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), mark = _mm_set1_epi8(kEndMark);
  const __m128i first = _mm_set1_epi8(lead);
  __m128i any_mark = _mm_setzero_si128();
  for (int k = 0; k < 4; ++k) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k + 1));
    __m128i lone_cr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(v, cr));
    r.ends |= uint64_t(unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), lone_cr)))) << (16 * k);
    any_mark = _mm_or_si128(any_mark, _mm_cmpeq_epi8(v, mark));
    if (kLead) r.leads |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, first)))) << (16 * k);
  }
  r.any_mark = _mm_movemask_epi8(any_mark) != 0;
#else
  for (int i = 0; i < 64; ++i) {
    uint64_t bit = uint64_t(1) << i;
    if (p[i] == '\n' || (p[i] == '\r' && p[i + 1] != '\n')) r.ends |= bit;
    if (p[i] == kEndMark) r.any_mark = true;
    if (kLead && p[i] == lead) r.leads |= bit;
  }
#endif
  return r;
}

#ifdef LINE_INPUT_AVX2
// The same in two 32-byte steps, on processors that have them.
template <bool kLead>
__attribute__((target("avx2"), always_inline)) inline RawEnds ScanEndsAvx2(const char* p, char lead) {
  RawEnds r;
  const __m256i lf = _mm256_set1_epi8('\n'), cr = _mm256_set1_epi8('\r'), mark = _mm256_set1_epi8(kEndMark);
  const __m256i first = _mm256_set1_epi8(lead);
  __m256i any_mark = _mm256_setzero_si256();
  for (int k = 0; k < 2; ++k) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k));
    __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * k + 1));
    __m256i lone_cr = _mm256_andnot_si256(_mm256_cmpeq_epi8(next, lf), _mm256_cmpeq_epi8(v, cr));
    __m256i ends = _mm256_or_si256(_mm256_cmpeq_epi8(v, lf), lone_cr);
    r.ends |= uint64_t(unsigned(_mm256_movemask_epi8(ends))) << (32 * k);
    any_mark = _mm256_or_si256(any_mark, _mm256_cmpeq_epi8(v, mark));
    if (kLead) r.leads |= uint64_t(unsigned(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, first)))) << (32 * k);
  }
  r.any_mark = _mm256_movemask_epi8(any_mark) != 0;
  return r;
}
const bool kHaveAvx2 = cpu_has_avx2();
#endif

template <typename Scan>
inline __attribute__((always_inline)) BlockEnds EndsOf(const char* buf, size_t b, size_t len, char lead,
                                                       Scan scan) {
  const char* p = buf + b;
  RawEnds r = scan(p, lead);
  // End marks are rare: where they stand is worked out only when there is one.
  uint64_t marks = 0;
  if (r.any_mark) {
    for (int i = 0; i < 64; ++i) marks |= uint64_t(p[i] == kEndMark) << i;
  }
  size_t n = len - b < 64 ? len - b : 64;
  uint64_t valid = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
  BlockEnds e;
  e.marked = (marks & valid) != 0;
  if (e.marked) valid &= (marks & valid & -(marks & valid)) - 1;
  // The byte after the buffer's last one is no data: a CR there is left.
  if (b + n == len && !e.marked && p[n - 1] == '\r') valid &= ~(uint64_t(1) << (n - 1));
  e.ends = r.ends & valid;
  e.leads = r.leads & valid;
  return e;
}

// Bits set in v, without a call into the compiler's library.
inline uint64_t CountBits(uint64_t v) {
  v = v - ((v >> 1) & 0x5555555555555555u);
  v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
  v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return (v * 0x0101010101010101u) >> 56;
}
}  // namespace

uint64_t LineInput::skip_lines(const bool (&stop)[256]) {
  if (skip_lf_) return 0;
  const char* buf = buf_.data();
  size_t pos = pos_;  // the start of the line not yet passed over
  uint64_t count = 0;
  if (pos >= len_ || stop[static_cast<unsigned char>(buf[pos])]) return 0;
  // 64 bytes a step: the line ends of a block from its masks, then each
  // line's first byte against `stop`. A line cut by the end of the buffer,
  // or ended by an end mark or by a CR whose LF may follow in the next
  // read, is left to `next`.
  for (size_t b = pos; b < len_; b += 64) {
    BlockEnds e = EndsOf(buf, b, len_, 0, ScanEndsSse2<false>);
    for (uint64_t ends = e.ends; ends; ends &= ends - 1) {
      pos = b + size_t(__builtin_ctzll(ends)) + 1;
      ++count;
      if (pos >= len_ || stop[static_cast<unsigned char>(buf[pos])]) {
        pos_ = pos;
        return count;
      }
    }
    if (e.marked) break;
  }
  pos_ = pos;
  return count;
}

namespace {
// skip_lines_to over buf[pos, len) with one kind of scan; moves `pos`.
template <typename Scan>
inline __attribute__((always_inline)) uint64_t SkipTo(const char* buf, size_t& pos, size_t len, char lead,
                                                      Scan scan) {
  // As skip_lines, but the first bytes of a block's lines are tested all
  // at once: the lines that begin in a block begin after its line ends.
  uint64_t count = 0;
  uint64_t carry = 0;  // the block begins a line (the last one ended one)
  for (size_t b = pos; b < len; b += 64) {
    BlockEnds e = EndsOf(buf, b, len, lead, scan);
    uint64_t hits = ((e.ends << 1) | carry) & e.leads;
    carry = e.ends >> 63;
    if (hits) {
      pos = b + size_t(__builtin_ctzll(hits));
      return count + CountBits(e.ends & ((hits & -hits) - 1));
    }
    count += CountBits(e.ends);
    if (e.ends) pos = b + 64 - size_t(__builtin_clzll(e.ends));
    if (e.marked) break;
  }
  return count;
}

uint64_t SkipToSse2(const char* buf, size_t& pos, size_t len, char lead) {
  return SkipTo(buf, pos, len, lead, ScanEndsSse2<true>);
}

#ifdef LINE_INPUT_AVX2
__attribute__((target("avx2"))) uint64_t SkipToAvx2(const char* buf, size_t& pos, size_t len, char lead) {
  return SkipTo(buf, pos, len, lead, ScanEndsAvx2<true>);
}
#endif
}  // namespace

uint64_t LineInput::skip_lines_to(char lead) {
  if (skip_lf_ || pos_ >= len_ || buf_[pos_] == lead) return 0;
#ifdef LINE_INPUT_AVX2
  if (kHaveAvx2) return SkipToAvx2(buf_.data(), pos_, len_, lead);
#endif
  return SkipToSse2(buf_.data(), pos_, len_, lead);
}

bool LineInput::next(std::string_view& line) {
  marks_ = 0;
  if ((pos_ >= len_ || skip_lf_ || buf_[pos_] == kEndMark) && !has_data()) return false;
  if (!carry_.empty()) carry_.clear();
  if (!want_marks_) marks_ = kTab | kColon;
  for (;;) {
    size_t stop_at = want_marks_ ? FindStop<true>(buf_.data(), pos_, len_, marks_)
                                 : FindStop<false>(buf_.data(), pos_, len_, marks_);
    const char* start = buf_.data() + pos_;
    const char* stop = buf_.data() + stop_at;
    size_t n = stop_at - pos_;
    if (stop_at != len_) {
      pos_ += n + 1;
      if (*stop == '\r') {
        // The LF of a CR LF pair; when the buffer ends first, the next read looks.
        if (pos_ < len_) {
          if (buf_[pos_] == '\n') ++pos_;
        } else {
          skip_lf_ = true;
        }
      }
      if (*stop == kEndMark) {
        ended_ = true;
        pos_ = len_ = 0;
      }
      if (carry_.empty() && n <= limit_) {
        line = std::string_view(start, n);
      } else {
        // A mark may lie in the part cut off: claim both, so the caller looks.
        marks_ = kTab | kColon;
        carry_.append(start, n < limit_ - carry_.size() ? n : limit_ - carry_.size());
        line = carry_;
      }
      return true;
    }
    // The line runs on past the buffer: keep what fits, read on.
    if (carry_.size() < limit_) carry_.append(start, n < limit_ - carry_.size() ? n : limit_ - carry_.size());
    if (!fill()) {
      marks_ = kTab | kColon;
      line = carry_;
      return true;
    }
  }
}

}  // namespace platform
