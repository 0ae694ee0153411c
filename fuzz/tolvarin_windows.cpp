// TOLVARIN's extra windows of the sample configuration: PORTS.LST converted
// as a list-structured file, MEMORY.LST and INTERRUP.PRI copied as text.
// The input holds the three files, cut at the file break; the list is small
// and fixed.
#include <sys/stat.h>

#include "fuzz/fuzz_support.h"
#include "tolvarin/run.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::copy_sample("tolvarin/TOLVARIN.CFG", "TOLVARIN.CFG");
  for (const char* name : {"CATEGORY.KEY", "OVERVIEW.LST", "INTERRUP.1ST"})
    fuzz::copy_sample(std::string("list/") + name, name);
  fuzz::write_file("INTERRUP.LST",
                   "Interrupt List, Release 1\r\nCopyright\r\n"
                   "--------!---FLAGS-----------\r\n\tU - undocumented function\r\n"
                   "--------B-1000-------------\r\nINT 10 - VIDEO - SET VIDEO MODE\r\n\tAH = 00h\r\n"
                   "--------B-11---------------\r\nINT 11 - BIOS - GET EQUIPMENT LIST\r\n");
  ::mkdir((fuzz::scratch_dir() + "out").c_str(), 0700);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string_view> files = fuzz::split(fuzz::as_text(data, size), fuzz::kFileBreak);
  const char* names[] = {"PORTS.LST", "MEMORY.LST", "INTERRUP.PRI"};
  for (size_t i = 0; i < 3; ++i) {
    if (i < files.size()) fuzz::write_file(names[i], files[i]);
    else fuzz::remove_file(names[i]);
  }
  tolvarin::RunDirs dirs{fuzz::scratch_dir(), fuzz::scratch_dir(), false};
  tolvarin::RunTolvarin({fuzz::scratch_dir(), fuzz::scratch_dir() + "out"}, fuzz::null_stream(), dirs);
  return 0;
}
