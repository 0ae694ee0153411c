#include "loomiras/search.h"

#include <cstdio>
#include <cstring>

#include "listformat/line_kinds.h"
#include "loomiras/list_view.h"
#include "loomiras/page.h"

namespace loomiras {

namespace {
constexpr int kPageLines = 19;

// Changes the letters a to z alone; bytes above 0x7F compare as they are.
inline char fold(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool line_has_match(Viewer& v, size_t start, size_t end) {
  const char* text = v.text.data();
  const int len = v.pattern_length;
  if (v.free_mode) {
    const char first = fold(v.search_text[0]);
    for (size_t p = start; p < end; ++p) {
      if (text[p] == '\n') continue;
      if (fold(text[p]) == first && pattern_matches(v.search_text, len, text, v.data_end, p, true))
        return true;
    }
    return false;
  }
  // Exact: a line stays open while its characters compare; a match that
  // fails the divider check does not close it.
  for (size_t p = start; p < end && text[p] != '\n'; ++p) {
    if (!pattern_matches(v.search_text, len, text, v.data_end, p, false)) return false;
    if (divider_check(v, p)) return true;
  }
  return false;
}
}  // namespace

int compute_pattern_length(const std::string& search_text) {
  size_t n = search_text.size();
  while (n > 0 && search_text[n - 1] == ' ') --n;
  return n > 79 ? 79 : int(n);
}

bool pattern_matches(std::string_view pattern, int length, const char* text, size_t size,
                     size_t pos, bool free) {
  if (length <= 0 || pos + size_t(length) > size || size_t(length) > pattern.size()) return false;
  if (!free) return std::memcmp(pattern.data(), text + pos, size_t(length)) == 0;
  for (int i = 0; i < length; ++i)
    if (fold(pattern[size_t(i)]) != fold(text[pos + size_t(i)])) return false;
  return true;
}

bool divider_check(const Viewer& v, size_t candidate) {
  const char* t = v.text.data();
  // The line above the candidate's line, without its line end. Divider
  // lines vary in length, so the check reads the line itself.
  size_t start = candidate;
  while (start > 0 && t[start - 1] != '\n') --start;
  if (start == 0) return false;
  size_t end = start - 1;
  if (end > 0 && t[end - 1] == '\r') --end;
  size_t above = end;
  while (above > 0 && t[above - 1] != '\n') --above;
  std::string_view line(t + above, end - above);
  return listformat::is_divider_candidate(line) &&
         listformat::columns(line, 11, 16) == v.divider_key;
}

void search(Viewer& v) {
  if (v.load != LoadState::loaded || v.pattern_length == 0) return;
  const bool clock_was_running = v.ui.clock.running;
  clock_stop(v.ui);

  const uint32_t h = v.line;
  // Line H + 1 starts `highlight` lines below the view top.
  size_t pos = v.view_top;
  for (int i = 0; i < v.highlight && pos < v.data_end; ++i) pos = next_line_start(v, pos);
  uint32_t line = h + 1;
  bool wrapped = false;
  bool found = false;

  for (;;) {
    flush_keys(v.ui);
    for (int n = 0; n < kPageLines && pos < v.data_end; ++n) {
      size_t next = next_line_start(v, pos);
      if (line_has_match(v, pos, next)) {
        found = true;
        break;
      }
      pos = next;
      ++line;
    }
    if (found) break;
    if (pos >= v.data_end) {
      // The end reached a second time: without this stop a search from the last line would go
      // round forever.
      if (wrapped) break;
      // Line 1 is never scanned: the wrap starts a fresh page at line 2.
      wrapped = true;
      pos = next_line_start(v, 0);
      line = 2;
      show_line_number(v, line);
      continue;
    }
    show_line_number(v, line);
    // Tested between pages, not lines: after the wrap the pages are 2-20, 21-39 and so on, so H =
    // 20 is scanned, while with H = 21 the scan stops just before it.
    if (wrapped && line >= h) break;
  }

  if (found) {
    v.line = line;
    size_t before = previous_line_start(v, pos);
    if (before <= v.last_page_top) {
      v.view_top = before;
      v.highlight = 2;
    } else {
      v.view_top = v.last_page_top;
      int row = 1;
      for (size_t p = v.last_page_top; p < pos; p = next_line_start(v, p)) ++row;
      v.highlight = row;
    }
    v.found = true;
    // Kept apart because search_box clears free_mode once the search is over.
    v.found_free = v.free_mode;
  }
  if (clock_was_running) clock_start(v.ui);
}

}  // namespace loomiras
