// LSTHELP's line reader: the lines must not depend on the size of the read
// buffer, keep at most the limit, and a mark that is not set is truly absent
// (a set one may be claimed for safety, so marks may differ between buffers).
// The last bytes of the input choose the limit and the small buffer size.
#include <sys/mman.h>
#include <unistd.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/line_input.h"

namespace {

std::vector<std::string> read_all(int fd, size_t limit, size_t buffer_size, bool marks) {
  ::lseek(fd, 0, SEEK_SET);
  platform::LineInput in(limit, buffer_size);
  in.set_want_marks(marks);
  in.attach(fd);
  std::vector<std::string> lines;
  std::string_view line;
  while (!in.at_end()) {
    if (!in.next(line)) break;
    fuzz::expect(line.size() <= limit, "a line keeps at most the limit");
    unsigned m = in.line_marks();
    if (line.find('\t') != std::string_view::npos)
      fuzz::expect(m & platform::LineInput::kTab, "a line with a tab has the tab mark");
    if (line.find(':') != std::string_view::npos)
      fuzz::expect(m & platform::LineInput::kColon, "a line with a colon has the colon mark");
    lines.emplace_back(line);
  }
  fuzz::expect(in.error() == 0, "no read error");
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  size_t limit = fdp.ConsumeIntegralInRange<size_t>(1, 300);
  size_t buffer_size = fdp.ConsumeIntegralInRange<size_t>(1, 300);
  std::string text = fdp.ConsumeRemainingBytesAsString();
  int fd = ::memfd_create("lines", MFD_CLOEXEC);
  fuzz::expect(fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size()),
               "the input is stored");
  std::vector<std::string> lines = read_all(fd, limit, 1 << 18, true);
  fuzz::expect(read_all(fd, limit, buffer_size, true) == lines, "lines do not depend on the buffer");
  fuzz::expect(read_all(fd, limit, buffer_size, false) == lines, "marks do not change the lines");
  ::close(fd);
  return 0;
}
