#include "platform/line_input.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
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
// Bit i stands for byte p[i] of a 64-byte block: line feeds, CRs, end marks.
struct StopMasks {
  uint64_t lf = 0, cr = 0, mark = 0;
};

StopMasks ScanStops(const char* p) {
  StopMasks m;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'), mark = _mm_set1_epi8(kEndMark);
  for (int k = 0; k < 4; ++k) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    m.lf |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)))) << (16 * k);
    m.cr |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)))) << (16 * k);
    m.mark |= uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, mark)))) << (16 * k);
  }
#else
  for (int i = 0; i < 64; ++i) {
    uint64_t bit = uint64_t(1) << i;
    if (p[i] == '\n') m.lf |= bit;
    if (p[i] == '\r') m.cr |= bit;
    if (p[i] == kEndMark) m.mark |= bit;
  }
#endif
  return m;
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
    StopMasks m = ScanStops(buf + b);
    size_t n = len_ - b < 64 ? len_ - b : 64;
    uint64_t valid = n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1;
    bool marked = (m.mark & valid) != 0;
    // Nothing from an end mark on is passed over.
    if (marked) valid &= (m.mark & valid & -(m.mark & valid)) - 1;
    uint64_t lf = m.lf & valid, cr = m.cr & valid;
    // A CR ends its line unless a LF follows, which then ends it; a CR as
    // the buffer's last byte ends nothing yet.
    bool lf_after = b + 64 < len_ && buf[b + 64] == '\n';
    uint64_t cr_with_lf = cr & ((lf >> 1) | (lf_after ? uint64_t(1) << 63 : 0));
    if (b + n == len_ && !marked) cr &= ~(uint64_t(1) << (n - 1));
    for (uint64_t ends = lf | (cr & ~cr_with_lf); ends; ends &= ends - 1) {
      size_t end = b + size_t(__builtin_ctzll(ends));
      pos = end + 1;
      ++count;
      if (pos >= len_ || stop[static_cast<unsigned char>(buf[pos])]) {
        pos_ = pos;
        return count;
      }
    }
    if (marked) break;
  }
  pos_ = pos;
  return count;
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
