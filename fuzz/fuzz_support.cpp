/*
 * Keeps the files of a fuzz run in one temporary directory and cuts raw input into the pieces
 * written there. The directory comes into being on the first call that needs its path, and an exit
 * handler deletes it with its contents. The list writer remembers the names it wrote, so the next
 * input starts without them. Failures to set up or write files abort the process.
 */
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <streambuf>

namespace fuzz {

namespace {

int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

// Depth-first order empties a directory before it is removed itself, and symbolic links are
// removed rather than followed.
void remove_scratch() { ::nftw(scratch_dir().c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS); }

std::vector<std::string>& list_files() {
  static std::vector<std::string> files;
  return files;
}

}  // namespace

const std::string& scratch_dir() {
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the six X characters in place, so the template has to be a writable string.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/fuzz.XXXXXX";
    if (!::mkdtemp(tmpl.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    return tmpl + "/";
  }();
  // Registered once, after the path is constructed; exit handlers run in reverse order, so the
  // path still exists when the removal reads it.
  static const bool removed_at_exit = std::atexit(remove_scratch) == 0;
  (void)removed_at_exit;
  return dir;
}

void write_file(const std::string& name, std::string_view data) {
  std::ofstream out(scratch_dir() + name, std::ios::binary | std::ios::trunc);
  out.write(data.data(), std::streamsize(data.size()));
  // Flushing here brings out a failed open as well as a failed write.
  if (!out.flush()) {
    std::perror(name.c_str());
    std::abort();
  }
}

void remove_file(const std::string& name) { ::unlink((scratch_dir() + name).c_str()); }

void copy_sample(const std::string& sample, const std::string& name) {
  std::ifstream in(std::string(FUZZ_SOURCE_DIR "/examples/") + sample, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) std::abort();
  write_file(name, text);
}

int null_fd() {
  static const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  return fd;
}

std::ostream& null_stream() {
  struct NullBuf : std::streambuf {
    // Without a buffer every character arrives here, and returning it reports success.
    int overflow(int c) override { return c; }
  };
  static NullBuf buf;
  static std::ostream stream(&buf);
  return stream;
}

void silence_stdout() {
  // Text already buffered must leave before descriptor 1 changes its target.
  std::fflush(stdout);
  ::dup2(null_fd(), 1);
}

// The pieces are views into the data, one more than there are marks, so empty data gives one empty
// piece. The mark must not be empty, or the loop would not advance.
std::vector<std::string_view> split(std::string_view data, std::string_view mark) {
  std::vector<std::string_view> pieces;
  for (;;) {
    size_t at = data.find(mark);
    pieces.push_back(data.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    data.remove_prefix(at + mark.size());
  }
}

void write_list(std::string_view input) {
  for (const std::string& name : list_files()) remove_file(name);
  list_files().clear();
  std::vector<std::string_view> volumes = split(input, kFileBreak);
  if (volumes.size() == 1) {
    list_files().push_back("INTERRUP.LST");
  } else {
    // One letter from A to Z per volume; further pieces are dropped.
    if (volumes.size() > 26) volumes.resize(26);
    for (size_t i = 0; i < volumes.size(); ++i)
      list_files().push_back(std::string("INTERRUP.") + char('A' + i));
  }
  for (size_t i = 0; i < volumes.size(); ++i) write_file(list_files()[i], volumes[i]);
}

std::vector<std::string_view> lines(std::string_view data) {
  std::vector<std::string_view> out;
  while (!data.empty()) {
    size_t end = data.find('\n');
    // The LF stays with its line: "a\nb" gives "a\n" and "b", and a final LF adds no empty line.
    end = end == std::string_view::npos ? data.size() : end + 1;
    out.push_back(data.substr(0, end));
    data.remove_prefix(end);
  }
  return out;
}

void expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz expectation failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
