/*
 * Gathers small writes in one buffer and sends large ones directly to the descriptor, draining
 * what is buffered first so that the bytes keep their order. All output passes through one write
 * loop, which records the first failure. That error then stops further writing until a new attach
 * clears it, so close can still report it.
 */
#include "platform/output.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

OutputWriter::~OutputWriter() { close(); }

int OutputWriter::create(const std::string& path) {
  close();
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  attach(fd);
  // Set after attach, which clears it.
  owned_ = true;
  return 0;
}

void OutputWriter::attach(int fd) {
  close();
  fd_ = fd;
  owned_ = false;
  error_ = 0;
  bytes_ = 0;
  used_ = 0;
  if (!buf_) buf_.reset(new char[kBufferSize]);
}

bool OutputWriter::drain() {
  bool ok = drain_from(std::string_view(buf_.get(), used_));
  // Reset even on failure: the unwritten bytes are dropped, as the recorded error bars later
  // writes.
  used_ = 0;
  return ok;
}

// Writes a large text straight from the caller's memory, without copying
// it into the buffer first.
bool OutputWriter::drain_from(std::string_view text) {
  size_t done = 0;
  while (done < text.size() && !error_) {
    ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n > 0) {
      done += size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A descriptor someone else made non-blocking: wait until it drains.
      pollfd p{fd_, POLLOUT, 0};
      // An interrupted poll is no error; the loop simply tries the write again.
      if (poll(&p, 1, -1) < 0 && errno != EINTR) error_ = errno;
    } else {
      // A write that returns 0 is taken as a full disk, which also keeps the loop from spinning.
      error_ = n < 0 ? errno : ENOSPC;
    }
  }
  return !error_;
}

bool OutputWriter::write_through(std::string_view text) {
  if (fd_ < 0) return false;
  bytes_ += text.size();
  if (error_) return false;
  // With 65000 bytes buffered, 1000 more would pass 65536, so the buffer is drained and then holds
  // just the 1000.
  if (used_ + text.size() > kBufferSize && !drain()) return false;
  if (text.size() >= kBufferSize) return drain_from(text);
  if (!text.empty()) std::memcpy(buf_.get() + used_, text.data(), text.size());
  used_ += text.size();
  return true;
}

bool OutputWriter::write_block(std::string_view text) {
  if (fd_ < 0) return false;
  bytes_ += text.size();
  if (error_) return false;
  if (used_ != 0 && !drain()) return false;
  return drain_from(text);
}

bool OutputWriter::put(char c) { return write(std::string_view(&c, 1)); }

bool OutputWriter::flush() {
  if (fd_ < 0) return false;
  if (error_) return false;
  return drain();
}

bool OutputWriter::close() {
  if (fd_ < 0) return !error_;
  flush();
  if (owned_ && ::close(fd_) != 0 && !error_) error_ = errno;
  fd_ = -1;
  owned_ = false;
  return !error_;
}

}  // namespace platform
