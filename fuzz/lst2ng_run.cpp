// LST2NG's whole run, its dialogue answered from a pipe as in a script,
// over a source directory made from the input: its pieces, cut at file
// breaks, are in turn INTERRUP.A, INTERRUP.B, GLOSSARY.LST, MEMORY.LST,
// PORTS.LST, CMOS.LST, 86BUGS.LST and CONVERT.TXT (an empty piece is a
// missing file). A ninth piece holds the keys typed after the directories
// (a style, or "U" and three formats); without it the last byte of the
// input chooses a style.
#include <sys/stat.h>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "lst2ng/run.h"
#include "lst2ng/setup.h"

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
  std::string typed = "Y" + fuzz::scratch_dir() + "src\r" + fuzz::scratch_dir() + "out\r";
  typed += pieces.size() > std::size(kFiles) ? std::string(pieces[std::size(kFiles)]) : std::string(1, style);
  typed += ' ';  // the key that starts the conversion

  lst2ng::Console con;  // keeps what it shows
  lst2ng::ByteKeys keys;
  size_t next = 0;
  con.next_key = [&] {
    return keys.Read([&](int) { return next < typed.size() ? static_cast<unsigned char>(typed[next++]) : -1; });
  };
  // What RunLst2ng does, less the messages on standard error.
  lst2ng::RunState st;
  st.console = &con;
  if (lst2ng::RunSetup(con, st.settings) != lst2ng::SetupEnd::kConvert) return 0;
  bool converted = lst2ng::Convert(st);
  fuzz::expect(converted || !st.error.empty(), "a conversion that fails says why");
  return 0;
}
