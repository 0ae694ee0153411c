// The viewer's two searches over a text: the free search (anywhere, letters
// in any case) and the exact one (a line start, under a divider line with
// the key). From the top, a search must find the first line after line 1
// that matches, or nothing, leaving the view as it was; searched again
// from there, any line found matches. The last bytes of the input choose
// the kind, the search text and the key.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/viewer_support.h"
#include "listformat/line_kinds.h"
#include "loomiras/search.h"

using namespace loomiras;

namespace {

char fold(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Whether line `line` (its bytes up to the line feed) matches, plainly.
bool line_matches(const Viewer& v, std::string_view text, std::string_view above, std::string_view line,
                  size_t at) {
  std::string_view pattern = std::string_view(v.search_text).substr(0, size_t(v.pattern_length));
  if (v.free_mode) {
    for (size_t p = 0; p < line.size(); ++p) {
      if (line[p] == '\n' || at + p + pattern.size() > text.size()) continue;
      size_t i = 0;
      while (i < pattern.size() && fold(pattern[i]) == fold(text[at + p + i])) ++i;
      if (i == pattern.size()) return true;
    }
    return false;
  }
  if (at + pattern.size() > text.size() || text.compare(at, pattern.size(), pattern) != 0) return false;
  if (!above.empty() && above.back() == '\r') above.remove_suffix(1);
  return listformat::is_divider_candidate(above) && listformat::columns(above, 11, 16) == v.divider_key;
}

// The first line from line 2 on that matches, or 0.
uint32_t first_match(const Viewer& v, std::string_view text) {
  std::vector<std::string_view> lines = fuzz::lines(text);
  size_t at = lines.empty() ? 0 : lines[0].size();
  for (size_t k = 1; k < lines.size(); at += lines[k].size(), ++k) {
    std::string_view above = lines[k - 1];
    if (!above.empty() && above.back() == '\n') above.remove_suffix(1);
    if (line_matches(v, text, above, lines[k], at)) return uint32_t(k + 1);
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider fdp(data, size);
  Viewer v;
  v.free_mode = fdp.ConsumeBool();
  // A typed text or one rebuilt from a summary line: no line ends.
  std::string pattern;
  for (char c : fdp.ConsumeRandomLengthString(79))
    if (c != '\r' && c != '\n') pattern += c;
  v.search_text = pattern;
  v.search_text.resize(81, ' ');
  v.pattern_length = compute_pattern_length(v.search_text);
  v.divider_key = fdp.ConsumeBytesAsString(6);
  v.divider_key.resize(6, '-');
  std::string text = fdp.ConsumeRemainingBytesAsString();
  fuzz::view_text(v, text);

  uint32_t expected = v.pattern_length > 0 ? first_match(v, text) : 0;
  search(v);
  fuzz::expect(v.found == (expected != 0), "a search from the top finds a line when one matches");
  if (v.found) fuzz::expect(v.line == expected, "it finds the first line that matches");
  else fuzz::expect(v.line == 1 && v.view_top == 0 && v.highlight == 1, "nothing found moves nothing");
  fuzz::expect_consistent_view(v);
  if (!v.found) return 0;

  // Again from the line found: what it finds matches.
  v.found = false;
  search(v);
  fuzz::expect_consistent_view(v);
  if (v.found) {
    size_t start = 0;
    for (uint32_t n = 1; n < v.line; ++n) start = next_line_start(v, start);
    size_t above = previous_line_start(v, start);
    std::string_view t(text);
    std::string_view line = t.substr(start, next_line_start(v, start) - start);
    std::string_view before = t.substr(above, start - above);
    if (!before.empty() && before.back() == '\n') before.remove_suffix(1);
    fuzz::expect(v.line > 1 && line_matches(v, t, before, line, start), "a line found again matches");
  }
  return 0;
}
