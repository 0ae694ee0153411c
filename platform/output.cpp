#include "platform/output.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr size_t kBufferSize = 1 << 16;
}

OutputWriter::~OutputWriter() { close(); }

int OutputWriter::create(const std::string& path) {
  close();
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  attach(fd);
  owned_ = true;
  return 0;
}

void OutputWriter::attach(int fd) {
  close();
  fd_ = fd;
  owned_ = false;
  error_ = 0;
  bytes_ = 0;
  buf_.clear();
  buf_.reserve(kBufferSize);
}

bool OutputWriter::drain() {
  bool ok = drain_from(buf_);
  buf_.clear();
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
    } else {
      error_ = n < 0 ? errno : ENOSPC;
    }
  }
  return !error_;
}

bool OutputWriter::write(std::string_view text) {
  if (fd_ < 0) return false;
  bytes_ += text.size();
  if (error_) return false;
  if (buf_.size() + text.size() > kBufferSize && !drain()) return false;
  if (text.size() >= kBufferSize) return drain_from(text);
  buf_.append(text.data(), text.size());
  return true;
}

bool OutputWriter::put(char c) { return write(std::string_view(&c, 1)); }

bool OutputWriter::line(std::string_view text) {
  bool ok = write(text);
  return write("\r\n") && ok;
}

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
