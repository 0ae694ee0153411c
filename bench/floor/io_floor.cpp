// The I/O floor of a converter: reads every input to its end, as cat to
// /dev/null does, then writes as many bytes to a file as the converter
// writes to files. No converter can take less time than this.
// Usage: io_floor OUTPUT BYTES INPUT...   (BYTES 0: no output file)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

bool read_all(const char* path, std::vector<char>& buf) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n;
  while ((n = ::read(fd, buf.data(), buf.size())) != 0) {
    if (n < 0 && errno != EINTR) break;
  }
  ::close(fd);
  return n == 0;
}

bool write_bytes(const char* path, unsigned long long bytes, const std::vector<char>& buf) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  while (bytes > 0 && ok) {
    size_t n = bytes < buf.size() ? size_t(bytes) : buf.size();
    ssize_t w = ::write(fd, buf.data(), n);
    if (w < 0 && errno == EINTR) continue;
    ok = w > 0;
    if (ok) bytes -= static_cast<unsigned long long>(w);
  }
  return ::close(fd) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: io_floor OUTPUT BYTES INPUT...\n");
    return 2;
  }
  std::vector<char> buf(128 * 1024);  // cat's own buffer size
  for (int i = 3; i < argc; ++i) {
    if (!read_all(argv[i], buf)) {
      std::perror(argv[i]);
      return 1;
    }
  }
  unsigned long long bytes = std::strtoull(argv[2], nullptr, 10);
  if (bytes > 0 && !write_bytes(argv[1], bytes, buf)) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
