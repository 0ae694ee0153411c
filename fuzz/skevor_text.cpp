// SKEVOR's topic text: a run of stored lines written at once must come out
// as the same lines written piece by piece, and as write_escaped writes them.
#include <sys/mman.h>
#include <unistd.h>

#include "fuzz/fuzz_support.h"
#include "skevor/skevor.h"

namespace {

std::string read_back(int fd) {
  std::string bytes(size_t(::lseek(fd, 0, SEEK_END)), '\0');
  fuzz::expect(::pread(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()), "output reads back");
  ::close(fd);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The run as the reader hands it over: whole lines ending CR LF, each a
  // piece, none holding another CR or an end mark.
  std::string run, text;
  std::vector<std::string> pieces;
  for (std::string_view line : fuzz::lines(fuzz::as_text(data, size))) {
    std::string body;
    for (char c : line.substr(0, 120))
      if (c != '\r' && c != '\n' && c != '\x1a') body.push_back(c);
    run += body + "\r\n";
    text += body + "\n";
    pieces.push_back(body + "\n");
  }
  std::string out[3];
  for (int way = 0; way < 3; ++way) {
    skevor::Skevor s(fuzz::scratch_dir(), &fuzz::null_stream());
    int fd = ::memfd_create("text", MFD_CLOEXEC);
    s.out.attach(fd);
    if (way == 0) skevor::write_text_run(s, run);
    if (way == 1)
      for (const std::string& piece : pieces) skevor::write_text(s, piece);
    if (way == 2) skevor::write_escaped(s.out, text);
    s.src.flush();
    s.out.flush();
    out[way] = read_back(fd);
  }
  fuzz::expect(out[0] == out[1], "write_text_run is write_text piece by piece");
  fuzz::expect(out[2] == out[1], "write_escaped is write_text piece by piece");
  return 0;
}
