// The viewer's page formatting and moves, through its key loop and screen
// model: keys that move the view (and F3, which searches again) over a
// text, in menu or entry mode. After them the view is consistent and the
// list area shows the formatted page. The last bytes of the input choose
// the mode, the search text and the keys.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/viewer_support.h"
#include "loomiras/list_view.h"
#include "loomiras/search.h"

using namespace loomiras;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int kMoves[] = {kUp, kDown, kPgUp, kPgDn, kHome, kEnd, kTab, kShiftTab, kF3};
  FuzzedDataProvider fdp(data, size);
  Viewer v;
  KeyScript script;
  script.record = false;
  use_script(v.ui, script);
  take_standard_palette(v.ui);
  v.menu_mode = fdp.ConsumeBool();
  v.search_text = fdp.ConsumeRandomLengthString(60);
  v.search_text.resize(81, ' ');
  v.pattern_length = compute_pattern_length(v.search_text);
  size_t keys = fdp.ConsumeIntegralInRange<size_t>(0, 40);
  for (size_t i = 0; i < keys; ++i) script.keys.push_back(fdp.PickValueInArray(kMoves));
  std::string text = fdp.ConsumeRemainingBytesAsString();
  fuzz::view_text(v, text);

  fuzz::expect(list_view(v) == kCtrlC, "the keys end the view");
  fuzz::expect_consistent_view(v);
  format_page(v);
  for (int r = 1; r <= kViewRows; ++r)
    fuzz::expect(v.ui.screen.text(4 + r, 1, kCols) == v.page[size_t(r - 1)], "the list area shows the page");
  return 0;
}
