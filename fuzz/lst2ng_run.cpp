// LST2NG's whole conversion after the dialogue, over a source directory
// made from the input: its pieces, cut at file breaks, are in turn
// INTERRUP.A, INTERRUP.B, GLOSSARY.LST, MEMORY.LST, PORTS.LST, CMOS.LST,
// 86BUGS.LST and CONVERT.TXT (an empty piece is a missing file). The last
// byte of the input chooses the heading style.
#include <sys/stat.h>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "lst2ng/run.h"

namespace {
const char* const kFiles[] = {"INTERRUP.A", "INTERRUP.B", "GLOSSARY.LST", "MEMORY.LST",
                              "PORTS.LST",  "CMOS.LST",   "86BUGS.LST",   "CONVERT.TXT"};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::mkdir((fuzz::scratch_dir() + "src").c_str(), 0700);
  ::mkdir((fuzz::scratch_dir() + "out").c_str(), 0700);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  char style = char('1' + fdp.ConsumeIntegralInRange(0, 4));
  std::string text = fdp.ConsumeRemainingBytesAsString();
  std::vector<std::string_view> pieces = fuzz::split(text, fuzz::kFileBreak);
  for (size_t i = 0; i < std::size(kFiles); ++i) {
    std::string name = std::string("src/") + kFiles[i];
    if (i < pieces.size() && !pieces[i].empty()) fuzz::write_file(name, pieces[i]);
    else fuzz::remove_file(name);
  }
  lst2ng::Console con;  // keeps what it shows
  lst2ng::RunState st;
  st.console = &con;
  st.settings.SourceDir = fuzz::scratch_dir() + "src/";
  st.settings.OutputDir = fuzz::scratch_dir() + "out/";
  lst2ng::SetStyle(st.settings, style);
  bool converted = lst2ng::Convert(st);
  fuzz::expect(converted || !st.error.empty(), "a conversion that fails says why");
  return 0;
}
