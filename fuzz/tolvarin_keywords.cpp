// TOLVARIN's search keywords and displayed titles of every line taken as a
// topic title. The last bytes of the input choose the topic's kind and the
// register template; category keys come from the sample CATEGORY.KEY.
#include <fuzzer/FuzzedDataProvider.h>

#include <sstream>

#include "fuzz/fuzz_support.h"
#include "tolvarin/entries.h"
#include "tolvarin/keywords.h"

namespace {
tolvarin::Tolvarin& state() {
  static tolvarin::Tolvarin st;
  static bool read = [] {
    fuzz::copy_sample("list/CATEGORY.KEY", "CATEGORY.KEY");
    st.set.InPath = fuzz::scratch_dir();
    std::ostringstream quiet;
    st.console = &quiet;
    bool ok = tolvarin::ReadCompanionTables(st);
    st.console = nullptr;
    return ok;
  }();
  fuzz::expect(read, "the sample CATEGORY.KEY reads");
  return st;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  tolvarin::Tolvarin& st = state();
  char kind = fdp.ConsumeIntegral<char>();
  st.set.equalBlanks = fdp.ConsumeBool();
  std::string error;
  tolvarin::DeriveSettings(st.set, error);
  std::string keywords, displayed;
  std::string text = fdp.ConsumeRemainingBytesAsString();
  for (std::string_view piece : fuzz::lines(text)) {
    std::string title(piece);
    if (!title.empty() && title.back() == '\n') title.pop_back();
    tolvarin::BuildKeywords(st, title, kind, keywords, displayed);
  }
  return 0;
}
