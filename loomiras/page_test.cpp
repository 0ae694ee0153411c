#include "loomiras/page.h"

#include <gtest/gtest.h>

#include "loomiras/test_support.h"

namespace loomiras {
namespace {

std::string numbered(int count, size_t width = 0) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    std::string l = "line " + std::to_string(i);
    if (l.size() < width) l.append(width - l.size(), '.');
    lines.push_back(l);
  }
  return crlf(lines);
}

std::string padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

TEST(FormatPage, TabsLineEndsAndLongLines) {
  Viewer v;
  std::string eighty(80, 'e');
  std::string text = "\tA\tB\r\n" + std::string(71, 'x') + "\tT\r\n" + std::string(72, 'y') +
                     "\tU\r\n" + eighty + "\r\n" + std::string(85, 'z') + "\r\n" + "bare\ncr\rnext\r\n" +
                     "last";
  put_text(v, text);
  format_page(v);
  EXPECT_EQ(v.page[0], padded("        A       B"));
  EXPECT_EQ(v.page[1], padded(std::string(71, 'x') + " T"));  // to column 72
  EXPECT_EQ(v.page[2], padded(std::string(72, 'y') + "U"));    // 8 columns left: dropped
  EXPECT_EQ(v.page[3], eighty);
  EXPECT_EQ(v.page[4], padded(""));  // a line of exactly 80 is followed by an empty row
  EXPECT_EQ(v.page[5], std::string(80, 'z'));
  EXPECT_EQ(v.page[6], padded("zzzzz"));
  EXPECT_EQ(v.page[7], padded("bare"));
  EXPECT_EQ(v.page[8], padded("cr"));    // a bare CR ends the row...
  EXPECT_EQ(v.page[9], padded("next"));  // ...and keeps the byte after it
  EXPECT_EQ(v.page[10], padded("last"));
  for (int r = 11; r < kViewRows; ++r) EXPECT_EQ(v.page[size_t(r)], padded("")) << r;

  v.load = LoadState::not_loaded;
  format_page(v);
  EXPECT_EQ(v.page[0], padded(""));
}

TEST(LastPageTop, TwentiethLineFromTheEnd) {
  struct Case {
    std::string text;
    int first_line;  // line number the last page starts with
  } cases[] = {
      {numbered(25), 6},
      {numbered(20), 1},
      {numbered(5), 1},
      {numbered(30, 200), 11},  // long lines: no limit on how far back it looks
      {numbered(20) + "tail", 2},
      {"", 1},
  };
  for (const Case& c : cases) {
    Viewer v;
    put_text(v, c.text);
    size_t expect = 0;
    for (int i = 1; i < c.first_line; ++i) expect = next_line_start(v, expect);
    EXPECT_EQ(v.last_page_top, expect) << c.text.size();
  }
}

TEST(MoveView, ByWholeLinesWithinBounds) {
  Viewer v;
  put_text(v, numbered(30, 100));  // lines of two rows each still count once
  v.highlight = 5;
  v.line = 5;
  move_view_down(v, 1);
  EXPECT_EQ(v.line, 6u);
  EXPECT_EQ(v.view_top, next_line_start(v, 0));
  move_view_up(v, 19);  // only one line to go back
  EXPECT_EQ(v.view_top, 0u);
  EXPECT_EQ(v.line, 5u);
  move_view_up(v, 1);
  EXPECT_EQ(v.line, 5u);

  // Passing the last-page top moves the highlight instead, capped at row 20.
  move_view_down(v, 19);  // lpt is line 11: 10 lines of view, 9 of highlight
  EXPECT_EQ(v.view_top, v.last_page_top);
  EXPECT_EQ(v.highlight, 14);
  EXPECT_EQ(v.line, 24u);
  v.view_top = previous_line_start(v, v.last_page_top);
  v.highlight = 15;
  v.line = 24;  // line 10 on row 1
  move_view_down(v, 19);
  EXPECT_EQ(v.highlight, 20);
  EXPECT_EQ(v.line, 30u);  // still the line on the highlight row
  move_view_down(v, 1);    // at the last-page top nothing moves
  EXPECT_EQ(v.line, 30u);
}

}  // namespace
}  // namespace loomiras
