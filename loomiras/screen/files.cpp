/*
 * Thin wrappers over POSIX calls that give the viewer its input files, the environment and the
 * working directory; a call that fails answers with false, -1 or an empty string.
 */
#include "loomiras/screen/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_lookup.h"

extern char** environ;

namespace loomiras {

bool find_file(const std::string& name, std::string* path) {
  std::string p = platform::find_input_file(name);
  struct stat st;
  // stat follows symbolic links, so a link to a normal file passes. On failure `path` keeps its
  // old value.
  if (stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *path = p;
  return true;
}

int open_file(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

int64_t file_size(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return -1;
  return int64_t(st.st_size);
}

bool seek_start(int fd) { return lseek(fd, 0, SEEK_SET) == 0; }

long read_bytes(int fd, size_t count, char* destination) {
  if (count == 0) return 0;
  for (;;) {
    ssize_t n = ::read(fd, destination, count);
    // A signal that interrupts the read is not reported as an error.
    if (n < 0 && errno == EINTR) continue;
    return long(n);
  }
}

void close_file(int fd) {
  // Leaves the three standard streams open and ignores the -1 of a failed open.
  if (fd > 2) ::close(fd);
}

std::string environment_block() {
  std::string block;
  for (char** e = environ; e && *e; ++e) {
    block += *e;
    block += '\0';
  }
  return block;
}

std::string current_directory() {
  std::vector<char> buf(4096);
  for (;;) {
    if (getcwd(buf.data(), buf.size())) return buf.data();
    if (errno != ERANGE) return "";
    buf.resize(buf.size() * 2);
  }
}

}  // namespace loomiras
