#include "platform/text_input.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    ssize_t n = ::read(fd_, buf_, sizeof buf_);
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
  while (out.size() < capacity - 1) {
    int c = get();
    if (c < 0) break;
    if (c == '\r' && drop_cr) continue;
    out.push_back(char(c));
    if (c == '\n') break;
  }
  return !out.empty();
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

bool TextInput::read_line_bulk(std::string& out, bool* ended) {
  out.clear();
  if (ended) *ended = false;
  bool any = false;
  for (;;) {
    if (pos_ >= len_ && !fill()) return any;
    const char* begin = buf_ + pos_;
    const char* end = buf_ + len_;
    const char* p = begin;
    while (p < end && *p != '\n' && *p != '\r' && !(*p == '\x1A' && stop_at_mark_)) ++p;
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

}  // namespace platform
