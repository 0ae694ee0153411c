// What the targets of the viewer share: a viewer over a text held in a
// buffer of exactly its size (so that a read past the data is a sanitizer
// report; the real buffer would hide it in its 16 MiB), and the view's
// line bookkeeping checked against the text.
#pragma once

#include <algorithm>
#include <ctime>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "loomiras/page.h"
#include "loomiras/viewer.h"

namespace fuzz {

// A fixed clock: the clock field is drawn while keys are awaited.
inline std::tm fixed_time() {
  std::tm t{};
  t.tm_year = 96;
  t.tm_mon = 1;
  t.tm_mday = 14;
  t.tm_hour = 9;
  return t;
}

inline void view_text(loomiras::Viewer& v, std::string_view text) {
  v.text.assign(text.begin(), text.end());
  v.data_end = text.size();
  v.load = text.empty() ? loomiras::LoadState::not_loaded : loomiras::LoadState::loaded;
  v.view_top = 0;
  v.last_page_top = loomiras::find_last_page_top(v);
  v.ui.now = fixed_time;
}

// The number of the line at `pos` (from 1), lines ending at line feeds.
inline uint32_t line_number(const loomiras::Viewer& v, size_t pos) {
  return 1 + uint32_t(std::count(v.text.begin(), v.text.begin() + long(pos), '\n'));
}

// The view stands on a line start and within the text, and the current
// line is the highlighted row's.
inline void expect_consistent_view(const loomiras::Viewer& v) {
  fuzz::expect(v.view_top == 0 || v.text[v.view_top - 1] == '\n', "the view begins at a line start");
  fuzz::expect(v.view_top <= v.last_page_top, "the view stays above the last page");
  fuzz::expect(v.highlight >= 1 && v.highlight <= loomiras::kViewRows, "the highlight is on a row");
  fuzz::expect(v.line == line_number(v, v.view_top) + uint32_t(v.highlight - 1),
               "the line number is the highlighted row's");
}

}  // namespace fuzz
