// SKEVOR's whole run over a list (one file or volumes): the entry heads, the
// interrupt names and the lists they open, beside the sample companions.
#include "fuzz/fuzz_support.h"
#include "skevor/skevor.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const char* name : {"MEMORY.LST", "PORTS.LST", "CMOS.LST", "86BUGS.LST", "INTERRUP.PRI",
                           "GLOSSARY.LST", "INTERRUP.1ST"})
    fuzz::copy_sample(std::string("list/") + name, name);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_list(fuzz::as_text(data, size));
  skevor::Skevor s(fuzz::scratch_dir(), &fuzz::null_stream());
  skevor::run(s, fuzz::null_fd());
  return 0;
}
