/*
 * Finds line starts in the loaded text, formats the visible rows and scrolls the view. `view_top`
 * has to stay on a line start, and `line` numbers the highlighted line, so the two move together.
 * Scrolling down stops at `last_page_top`, which must be set from find_last_page_top beforehand.
 */
#include "loomiras/page.h"

#include <cstring>

namespace loomiras {

size_t next_line_start(const Viewer& v, size_t pos) {
  if (pos >= v.data_end) return v.data_end;
  const void* lf = std::memchr(v.text.data() + pos, '\n', v.data_end - pos);
  if (!lf) return v.data_end;
  return size_t(static_cast<const char*>(lf) - v.text.data()) + 1;
}

size_t previous_line_start(const Viewer& v, size_t pos) {
  if (pos == 0) return 0;
  size_t p = pos - 1;  // the line feed that ends the line before
  while (p > 0 && v.text[p - 1] != '\n') --p;
  return p;
}

size_t find_last_page_top(const Viewer& v) {
  // Every line feed that is followed by more data starts a line.
  int starts = 0;
  for (size_t i = v.data_end; i-- > 0;) {
    if (v.text[i] == '\n' && i + 1 < v.data_end && ++starts == kViewRows) return i + 1;
  }
  return 0;
}

void format_page(Viewer& v) {
  size_t pos = v.view_top;
  const bool loaded = v.load == LoadState::loaded;
  for (auto& row : v.page) {
    row.assign(kCols, ' ');
    int col = 0;
    while (loaded && col < kCols && pos < v.data_end) {
      char c = v.text[pos];
      if (c == '\r' || c == '\n') {
        ++pos;
        if (c == '\r' && pos < v.data_end && v.text[pos] == '\n') ++pos;
        break;
      }
      ++pos;
      if (c == '\t') {
        // From column 71 a tab goes to 72; from 72 on it is dropped.
        if (kCols - col > 8) col = (col / 8 + 1) * 8;
        continue;
      }
      row[size_t(col++)] = c;
    }
  }
}

void move_view_up(Viewer& v, int lines) {
  for (int i = 0; i < lines && v.view_top > 0; ++i) {
    v.view_top = previous_line_start(v, v.view_top);
    --v.line;
  }
}

void move_view_down(Viewer& v, int lines) {
  if (v.view_top >= v.last_page_top) return;
  v.line += uint32_t(lines);
  int moved = 0;
  while (moved < lines && v.view_top < v.last_page_top) {
    v.view_top = next_line_start(v, v.view_top);
    ++moved;
  }
  int past = lines - moved;
  v.highlight += past;
  if (v.highlight > kViewRows) {
    // Takes back the lines that do not fit: row 15 plus 18 is 33, so `line` loses 13.
    v.line -= uint32_t(v.highlight - kViewRows);
    v.highlight = kViewRows;
  }
}

}  // namespace loomiras
