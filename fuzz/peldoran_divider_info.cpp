// PELDORAN's divider info and short title of every line, with and without
// the category letter.
#include "fuzz/fuzz_support.h"
#include "peldoran/divider_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (std::string_view line : fuzz::lines(fuzz::as_text(data, size))) {
    for (bool category : {false, true}) {
      peldoran::DividerInfo info = peldoran::take_divider_info(line, category);
      peldoran::short_title(info);
    }
  }
  return 0;
}
