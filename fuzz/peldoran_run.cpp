// PELDORAN's whole run over a list (one file or volumes) with the sample
// configuration: entry heads, divider info, short titles and the lists.
#include "fuzz/fuzz_support.h"
#include "peldoran/peldoran.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silence_stdout();
  for (const char* name : {"peldoran.cfg", "peldoran.ref", "peldoran.gui", "notes.src"})
    fuzz::copy_sample(std::string("peldoran/") + name, name);
  for (const char* name : {"INTERRUP.1ST", "MEMORY.LST", "PORTS.LST"})
    fuzz::copy_sample(std::string("list/") + name, name);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_list(fuzz::as_text(data, size));
  peldoran::Peldoran st(fuzz::scratch_dir());
  st.message = [](std::string_view) {};
  peldoran::run_peldoran(st, {"-nofilter"});
  return 0;
}
