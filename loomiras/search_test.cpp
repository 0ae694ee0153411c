#include "loomiras/search.h"

#include <gtest/gtest.h>

#include "loomiras/page.h"
#include "loomiras/test_support.h"

namespace loomiras {
namespace {

void put_search_text(Viewer& v, const std::string& text) {
  put_text(v, text);
  v.found = false;
  v.highlight = 1;
  v.line = 1;
}

void set_pattern(Viewer& v, const std::string& text, bool free) {
  v.search_text = text;
  // Gives compute_pattern_length trailing blanks to drop.
  v.search_text.resize(81, ' ');
  v.pattern_length = compute_pattern_length(v.search_text);
  v.free_mode = free;
}

size_t line_start(const Viewer& v, int line) {
  size_t p = 0;
  for (int i = 1; i < line; ++i) p = next_line_start(v, p);
  return p;
}

TEST(PatternLength, TrailingBlanksOnlyAndAtMost79) {
  EXPECT_EQ(compute_pattern_length(std::string(81, ' ')), 0);
  // Leading blanks count: two of them and "dos" make 5.
  EXPECT_EQ(compute_pattern_length("  dos" + std::string(76, ' ')), 5);
  EXPECT_EQ(compute_pattern_length(std::string(81, 'x')), 79);
}

TEST(DividerCheck, ReadsTheLineAboveWhateverItsLength) {
  const std::string title = "INT 21 - DOS 2+ - TERMINATE";
  struct Case {
    std::string above;  // the lines before the title line, each with its end
    bool pass;
  } cases[] = {
      {"text above\r\n" + divider('D', "214C", 16) + "\r\n", true},
      {"text above\r\n" + divider('D', "214C", 40) + "\r\n", true},
      {"text above\r\n" + divider('D', "214C", 45) + "\r\n", true},
      {"text above\r\n" + divider('D', "214C", 50) + "\r\n", true},
      {"text above\r\n" + divider('D', "214C", 55) + "\r\n", true},
      {"text above\r\n" + divider('D', "214C", 80) + "\r\n", true},
      {"--------D-214C\r\n", true},  // the columns it does not reach read "-"
      {"x\n" + divider('D', "214C", 42) + "\n", true},  // LF line ends
      {"text above\r\n" + divider('D', "2130", 45) + "\r\n", false},  // another key
      {"text above\r\n" + std::string(60, '-') + "\r\n", false},     // a rule line
      {"an ordinary line of text that is long enough to probe\r\n", false},
      {"-------D-214C----\r\n", false},  // seven hyphens
      {divider('D', "214C") + "\r\nplain text\r\n", false},  // not the line right above
      {"", false},                                               // nothing above
  };
  for (const Case& c : cases) {
    Viewer v;
    put_search_text(v, c.above + title + "\r\n");
    v.divider_key = "214C--";
    // The title starts right where the text above it ends, so that text's size is the candidate's
    // offset.
    EXPECT_EQ(divider_check(v, c.above.size()), c.pass) << c.above;
  }
}

TEST(Search, ExactFindsLineStartsOnlyFreeAnywhereInAnyCase) {
  Viewer v;
  std::string text = crlf({"head", "x", "see INT 21 - DOS here", divider('D', "21----"),
                           "INT 21 - DOS", "more", "Dos again", "end"});
  put_search_text(v, text);
  set_pattern(v, "INT 21 - DOS", false);
  v.divider_key = "21----";
  search(v);
  EXPECT_TRUE(v.found);
  EXPECT_EQ(v.line, 5u);  // not line 3, where the title does not start its line
  put_search_text(v, text);
  set_pattern(v, "int 21 - dos", false);
  search(v);
  EXPECT_FALSE(v.found);  // exact compares bytes
  set_pattern(v, "dos", true);
  search(v);
  EXPECT_TRUE(v.found);
  EXPECT_EQ(v.line, 3u);
  v.found = false;
  search(v);
  EXPECT_EQ(v.line, 5u);
  search(v);
  EXPECT_EQ(v.line, 7u);  // "Dos"
}

TEST(Search, FoundPlacementAndNothingFound) {
  Viewer v;
  std::vector<std::string> lines;
  for (int i = 1; i <= 60; ++i) lines.push_back(i == 30 || i == 55 ? "needle" : "hay");
  put_search_text(v, crlf(lines));
  set_pattern(v, "needle", true);
  search(v);
  EXPECT_EQ(v.line, 30u);
  EXPECT_EQ(v.highlight, 2);
  EXPECT_EQ(v.view_top, line_start(v, 29));
  search(v);  // line 55 is on the last page (lines 41-60)
  EXPECT_EQ(v.line, 55u);
  EXPECT_EQ(v.view_top, v.last_page_top);
  EXPECT_EQ(v.highlight, 15);

  set_pattern(v, "absent", true);
  v.view_top = line_start(v, 10);
  v.highlight = 4;
  v.line = 13;
  search(v);
  EXPECT_EQ(v.view_top, line_start(v, 10));
  EXPECT_EQ(v.highlight, 4);
  EXPECT_EQ(v.line, 13u);
}

TEST(Search, FromTheLastLineWrapsAndNeverScansLineOne) {
  Viewer v;
  put_search_text(v, crlf({"needle", "a", "needle", "b", "c"}));
  set_pattern(v, "needle", true);
  v.highlight = 5;
  v.line = 5;
  search(v);
  EXPECT_TRUE(v.found);
  EXPECT_EQ(v.line, 3u);
  put_search_text(v, crlf({"needle", "a", "b"}));
  v.highlight = 2;
  v.line = 2;
  v.found = false;
  search(v);
  EXPECT_FALSE(v.found);
  EXPECT_EQ(v.line, 2u);
}

TEST(Search, WrapFindsTheHighlightedLineExceptAfterWholePages) {
  for (int h : {2, 3, 20, 21, 22, 39, 40, 41, 59, 60, 78}) {
    Viewer v;
    std::vector<std::string> lines;
    for (int i = 1; i <= 120; ++i) lines.push_back(i == h ? "the needle" : "hay");
    put_search_text(v, crlf(lines));
    set_pattern(v, "NEEDLE", true);
    v.view_top = line_start(v, h);
    v.highlight = 1;
    v.line = uint32_t(h);
    search(v);
    bool expect = h == 2 || (h - 2) % 19 != 0;
    EXPECT_EQ(v.found, expect) << "H = " << h;
    // Holds either way: a match lands on line H again, and no match leaves the line alone.
    EXPECT_EQ(v.line, uint32_t(h));
  }
}

TEST(Search, NothingLoadedOrEmptyPattern) {
  Viewer v;
  put_search_text(v, crlf({"a", "b", "a"}));
  set_pattern(v, "", true);
  search(v);
  EXPECT_FALSE(v.found);
  set_pattern(v, "a", true);
  v.load = LoadState::not_loaded;
  search(v);
  EXPECT_FALSE(v.found);
}

}  // namespace
}  // namespace loomiras
