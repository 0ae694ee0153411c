/*
 * Splits the bytes of a file descriptor into lines ended by LF, CR or CR LF, with byte 0x1A ending
 * the input early. Both next() and at_end() go through has_data(), which refills the buffer and
 * drops the LF left over from a CR LF pair. A line found whole in the buffer is returned as a view
 * into it, while one that crosses a refill is gathered in carry_. Either way the view holds only
 * until the next call on the same object, at_end() included.
 */
#include "lsthelp/line_input.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace lsthelp {

namespace {
constexpr char kEndMark = '\x1a';

// First line end or end mark in [p, end), or end.
const char* FindStop(const char* p, const char* end) {
  const char* stop = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
  if (!stop) stop = end;
  // Each search ends at the stop found so far, so the earliest of the three bytes wins: in
  // "a\rb\n" the CR at 1 replaces the LF at 3.
  if (const void* cr = std::memchr(p, '\r', size_t(stop - p))) stop = static_cast<const char*>(cr);
  if (const void* mark = std::memchr(p, kEndMark, size_t(stop - p))) stop = static_cast<const char*>(mark);
  return stop;
}
}  // namespace

LineInput::LineInput(size_t limit, size_t buffer_size) : limit_(limit), buf_(buffer_size) {}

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
    ssize_t n = ::read(fd_, buf_.data(), buf_.size());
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
    // The loop goes round again after the LF, since it may have been the last byte in the buffer
    // or stand right before an end mark.
    skip_lf_ = false;
    if (buf_[pos_] == '\n') ++pos_;
  }
}

bool LineInput::at_end() { return !has_data(); }

bool LineInput::next(std::string_view& line) {
  if (!has_data()) return false;
  carry_.clear();
  for (;;) {
    const char* start = buf_.data() + pos_;
    const char* end = buf_.data() + len_;
    const char* stop = FindStop(start, end);
    size_t n = size_t(stop - start);
    if (stop != end) {
      pos_ += n + 1;
      // The LF of the pair may not have been read yet, so it is noted here and dropped by
      // has_data().
      if (*stop == '\r') skip_lf_ = true;
      if (*stop == kEndMark) {
        ended_ = true;
        // This drops what follows the mark but leaves the bytes in buf_ alone, so the view made
        // from start below is still good.
        pos_ = len_ = 0;
      }
      if (carry_.empty()) {
        line = std::string_view(start, n < limit_ ? n : limit_);
      } else {
        // carry_ never grows past limit_, so the subtraction cannot wrap: with a limit of 255 and
        // 250 bytes carried, at most 5 are added.
        carry_.append(start, n < limit_ - carry_.size() ? n : limit_ - carry_.size());
        line = carry_;
      }
      return true;
    }
    // The line runs on past the buffer: keep what fits, read on.
    if (carry_.size() < limit_) carry_.append(start, n < limit_ - carry_.size() ? n : limit_ - carry_.size());
    // A last line without a line end still counts as a line, also when a read error cut it off.
    if (!fill()) {
      line = carry_;
      return true;
    }
  }
}

}  // namespace lsthelp
