// TOLVARIN's rules for the lines of an entry (bold keywords, table captions,
// table references split into continuations) and of the list's notes.
#include "fuzz/fuzz_support.h"
#include "tolvarin/entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tolvarin::Tolvarin st;
  st.topic_id = "21_1";
  st.TableAliasList.clear();
  for (std::string_view piece : fuzz::lines(fuzz::as_text(data, size))) {
    std::string line(piece);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    std::string note = line;
    tolvarin::ApplyBodyLineRules(st, line);
    st.continuation.clear();
    tolvarin::LinkFirstFile(note);
  }
  return 0;
}
