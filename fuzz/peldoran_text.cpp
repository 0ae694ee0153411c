// PELDORAN's topic text: a run of stored lines written at once must come
// out as the same lines written one by one, continuations included. The
// last bytes of the input choose the maximum topic size.
#include <sys/mman.h>
#include <unistd.h>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "peldoran/text_line.h"
#include "peldoran/topics.h"

namespace {

// What a state wrote, read back from its memory file.
std::string written(peldoran::Peldoran& st, int fd) {
  st.out.flush();
  std::string bytes(size_t(::lseek(fd, 0, SEEK_END)), '\0');
  fuzz::expect(::pread(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()), "output reads back");
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  unsigned max_size = fdp.ConsumeIntegralInRange<unsigned>(0, 3000);
  std::string text = fdp.ConsumeRemainingBytesAsString();
  // The run as the reader hands it over: whole lines ending CR LF, each a
  // piece, none holding another CR or an end mark, none a divider candidate.
  std::string run;
  std::vector<std::string> pieces;
  for (std::string_view line : fuzz::lines(text)) {
    std::string body;
    for (char c : line.substr(0, 126))
      if (c != '\r' && c != '\n' && c != '\x1a') body.push_back(c);
    if (body.compare(0, 8, "--------") == 0) continue;
    run += body + "\r\n";
    pieces.push_back(body + "\n");
  }

  peldoran::Peldoran at_once(fuzz::scratch_dir()), one_by_one(fuzz::scratch_dir());
  int fds[2];
  peldoran::Peldoran* states[] = {&at_once, &one_by_one};
  for (int i = 0; i < 2; ++i) {
    fds[i] = ::memfd_create("topic", MFD_CLOEXEC);
    states[i]->out.attach(fds[i]);
    states[i]->message = [](std::string_view) {};
    states[i]->settings.max_topic_size = max_size;
    states[i]->topic_name = "Fuzz";
  }
  // It lies in the input buffer, whose bytes after it may be read; stale
  // data there, tabs and line feeds, must not count.
  std::string stored = run;
  for (size_t i = 0; i < peldoran::kRunReadPast; ++i) stored += "\t\n"[i % 2];
  peldoran::emit_run(at_once, std::string_view(stored).substr(0, run.size()));
  for (const std::string& piece : pieces)
    peldoran::emit_line(one_by_one, piece, peldoran::Mode::plain_text);
  fuzz::expect(written(at_once, fds[0]) == written(one_by_one, fds[1]), "emit_run is emit_line line by line");
  fuzz::expect(at_once.current_topic == one_by_one.current_topic, "both continue in the same topics");
  for (int fd : fds) ::close(fd);
  return 0;
}
