/*
 * Exercises windows on a bare Screen: where frame and title land, what closing gives back, and how
 * long text is cut. The expected positions follow from the inside corners given to make_window,
 * with the frame one cell beyond them.
 */
#include "screen/window.h"

#include <gtest/gtest.h>

namespace textmode {
namespace {

TEST(Window, FrameAroundTheInsideTitleInTheMiddleAndCellsGivenBack) {
  Screen s;
  clear_screen(s, 0x07);
  write_text(s, 8, 30, "under", 5, 0x4E);
  Screen before = s;
  Window w = make_window(19, 8, 60, 10, "Pass 1", 0x1F);
  open_window(s, w);
  EXPECT_EQ(s.at(7, 18), (Cell{0xC9, 0x1F}));
  EXPECT_EQ(s.at(11, 61), (Cell{0xBC, 0x1F}));
  EXPECT_EQ(s.at(9, 18).ch, 0xBA);
  // The blank inside covers the text written here earlier.
  EXPECT_EQ(s.at(8, 30), (Cell{' ', 0x1F}));
  // 42 columns inside: "Pass 1" from column 19 + (42 - 6) / 2.
  EXPECT_EQ(s.text(7, 37, 6), "Pass 1");
  EXPECT_EQ(s.at(7, 36).ch, 0xCD);
  EXPECT_EQ(s.at(7, 43).ch, 0xCD);
  // The frame ends in row 10 + 1, so row 12 is untouched.
  EXPECT_EQ(s.at(12, 30), (Cell{' ', 0x07}));

  set_window_title(s, w, "Any key to continue");
  // Column 19 + (42 - 19) / 2 = 30, the half dropped.
  EXPECT_EQ(s.text(7, 30, 19), "Any key to continue");
  EXPECT_EQ(s.at(7, 18).ch, 0xC9);
  EXPECT_EQ(s.at(7, 61).ch, 0xBB);
  set_window_title(s, w, "Pass 2");
  EXPECT_EQ(s.at(7, 30).ch, 0xCD);  // the longer title is gone

  close_window(s, w);
  EXPECT_EQ(s.cells, before.cells);
  close_window(s, w);  // twice is harmless
  EXPECT_EQ(s.cells, before.cells);
}

TEST(Window, WritesAreCutAtTheRightEdge) {
  Screen s;
  Window w = make_window(19, 8, 60, 10, "", 0x1F);
  open_window(s, w);
  window_write(s, w, 1, 1, "Input   : " + std::string(60, 'x'));
  // The label takes 10 of the 42 columns, which leaves 32 for the x's.
  EXPECT_EQ(s.text(8, 19, 42), "Input   : " + std::string(32, 'x'));
  EXPECT_EQ(s.at(8, 61).ch, 0xBA);
  window_write(s, w, 4, 1, "below the window");  // no row 4: nothing
  EXPECT_EQ(s.at(11, 19).ch, 0xCD);
  window_write(s, w, 3, 11, "123");
  window_clear_row(s, w, 3, 12);
  // Inside column 11 is screen column 29; clearing from 12 wipes the 2 and the 3.
  EXPECT_EQ(s.text(10, 29, 3), "1  ");
  EXPECT_EQ(s.at(10, 61).ch, 0xBA);
  // A title longer than the edge is cut between the corners.
  Window narrow = make_window(2, 2, 5, 3, "a long title", 0x1F);
  open_window(s, narrow);
  // The literal is split because the a would otherwise be read as another hex digit of the escape.
  EXPECT_EQ(s.text(1, 1, 6), "\xC9" "a lo\xBB");
}

}  // namespace
}  // namespace textmode
