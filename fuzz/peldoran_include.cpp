// PELDORAN's include files, as plain text or as MAKEHELP source with "!!"
// sections, continued in new topics past the maximum topic size. The last
// bytes of the input choose the mode, the section mask and that size.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "peldoran/include_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  bool source = fdp.ConsumeBool();
  int mask = fdp.ConsumeIntegral<uint16_t>();
  unsigned max_size = fdp.ConsumeIntegralInRange<unsigned>(0, 4000);
  std::string text = fdp.ConsumeRemainingBytesAsString();
  fuzz::write_file("include.src", text);

  peldoran::Peldoran st(fuzz::scratch_dir());
  st.out.attach(fuzz::null_fd());
  st.message = [](std::string_view) {};
  st.settings.section_mask = mask;
  st.settings.max_topic_size = max_size;
  st.topic_name = "Fuzz";
  peldoran::include_file(st, "include.src",
                         source ? peldoran::Mode::makehelp_source : peldoran::Mode::plain_text);
  return 0;
}
