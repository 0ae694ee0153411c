// PELDORAN's configuration file, read by a whole run over a small list; the
// include files it names are the samples (or missing).
#include "fuzz/fuzz_support.h"
#include "peldoran/peldoran.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silence_stdout();
  for (const char* name : {"peldoran.ref", "peldoran.gui", "peldoran.re2", "notes.src", "sample.flt"})
    fuzz::copy_sample(std::string("peldoran/") + name, name);
  for (const char* name : {"INTERRUP.1ST", "MEMORY.LST"})
    fuzz::copy_sample(std::string("list/") + name, name);
  fuzz::copy_sample("lsthelpc/SAMPLE.LST", "INTERRUP.LST");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input = fuzz::as_text(data, size);
  // A name with "/" may be any file of the machine (a device that never
  // ends, say): the fuzzer keeps to the scratch directory.
  if (input.find('/') != std::string_view::npos) return -1;
  fuzz::write_file("peldoran.cfg", input);
  peldoran::Peldoran st(fuzz::scratch_dir());
  st.message = [](std::string_view) {};
  peldoran::run_peldoran(st, {"-fsample.flt"});
  return 0;
}
