// TOLVARIN's definition lines ("k - text, k - text", as in FLAGS and
// CATEGORY.KEY) and overview lines ("INT xx ..."), line by line.
#include <array>

#include "fuzz/fuzz_support.h"
#include "tolvarin/entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvarin::CharTable table;
  std::array<std::string, 256> titles;
  for (std::string_view piece : fuzz::lines(fuzz::as_text(data, size))) {
    std::string line(piece);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    tolvarin::ParseDefinitions(line, table);
    tolvarin::ParseOverview(line, titles);
  }
  return 0;
}
