// TOLVARIN's whole run over a list (one file or volumes) with the sample
// aliases and companions: entry heads, section states and the index.
#include <sys/stat.h>

#include "fuzz/fuzz_support.h"
#include "tolvarin/run.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Only the aliases of the sample configuration: every setting is looked up
  // in the file anew, and a short file keeps the run fast.
  fuzz::write_file("TOLVARIN.CFG",
                   "[ALIAS]\n"
                   "idSetMode=INT 10 00-- - VIDEO - SET VIDEO MODE\n"
                   "idEquipment=INT 11 ---- - BIOS - GET EQUIPMENT LIST\n");
  for (const char* name : {"CATEGORY.KEY", "OVERVIEW.LST", "INTERRUP.1ST"})
    fuzz::copy_sample(std::string("list/") + name, name);
  ::mkdir((fuzz::scratch_dir() + "out").c_str(), 0700);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_list(fuzz::as_text(data, size));
  tolvarin::RunDirs dirs{fuzz::scratch_dir(), fuzz::scratch_dir(), false};
  tolvarin::RunTolvarin({fuzz::scratch_dir(), fuzz::scratch_dir() + "out"}, fuzz::null_stream(), dirs);
  return 0;
}
