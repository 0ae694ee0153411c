/*
 * Checks the drawing calls cell by cell on a Screen value, with no terminal involved. The tests
 * draw over a known background and read back corners, edges and the cells just beyond them, where
 * a position wrong by one would show.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

namespace textmode {
namespace {

TEST(Screen, BoxSeparatorAndShadowCells) {
  Screen s;
  clear_screen(s, 0x1F);
  draw_box(s, 9, 10, 14, 71, kSingleFrame, true, 0x5E);
  // Drawn after the box, because it replaces the side edges in row 11 with tees.
  draw_separator(s, 11, 10, 71, kSingleFrame, 0x5E);
  draw_shadow(s, 9, 10, 14, 71, 0x07);
  EXPECT_EQ(s.at(9, 10).ch, 0xDA);
  EXPECT_EQ(s.at(9, 71).ch, 0xBF);
  EXPECT_EQ(s.at(14, 10).ch, 0xC0);
  EXPECT_EQ(s.at(14, 71).ch, 0xD9);
  EXPECT_EQ(s.at(9, 40).ch, 0xC4);
  EXPECT_EQ(s.at(12, 10).ch, 0xB3);
  EXPECT_EQ(s.at(12, 40), (Cell{' ', 0x5E}));
  EXPECT_EQ(s.at(11, 10).ch, 0xC3);
  EXPECT_EQ(s.at(11, 71).ch, 0xB4);
  // Shadow: columns right+1, right+2 on rows top+1..bottom; row bottom+1 from left+2.
  EXPECT_EQ(s.at(9, 72), (Cell{' ', 0x1F}));
  EXPECT_EQ(s.at(10, 72), (Cell{' ', 0x07}));
  EXPECT_EQ(s.at(14, 73), (Cell{' ', 0x07}));
  // The lower shadow runs from column 10 + 2 = 12 to 71 + 2 = 73, so columns 11 and 74 keep the
  // background.
  EXPECT_EQ(s.at(15, 11), (Cell{' ', 0x1F}));
  EXPECT_EQ(s.at(15, 12), (Cell{' ', 0x07}));
  EXPECT_EQ(s.at(15, 73), (Cell{' ', 0x07}));
  EXPECT_EQ(s.at(15, 74), (Cell{' ', 0x1F}));
}

TEST(Screen, FrameOnlyBoxKeepsInterior) {
  Screen s;
  clear_screen(s, 0x1F);
  // Lies inside the box drawn next, which must skip it because filled is false.
  write_text(s, 10, 10, "x", 1, 0x1F);
  draw_box(s, 7, 6, 16, 26, kDoubleFrame, false, 0x5E);
  EXPECT_EQ(s.at(7, 6).ch, 0xC9);
  EXPECT_EQ(s.at(16, 26).ch, 0xBC);
  EXPECT_EQ(s.at(10, 6).ch, 0xBA);
  EXPECT_EQ(s.at(10, 10), (Cell{'x', 0x1F}));
}

TEST(Screen, WriteTextRowsWithAndWithoutAdvance) {
  Screen s;
  write_text(s, 1, 1, "abcdef", 3, 0x31, 2, true);
  // The text is one short of count, so the third cell becomes a blank.
  write_text(s, 3, 1, "xy", 3, 0x31, 2, false);
  EXPECT_EQ(s.text(1, 1, 3), "abc");
  EXPECT_EQ(s.text(2, 1, 3), "def");
  EXPECT_EQ(s.text(3, 1, 3), "xy ");
  EXPECT_EQ(s.text(4, 1, 3), "xy ");
  write_text(s, 25, 79, "long", 4, 0x31);  // clipped at the edge, no crash
  EXPECT_EQ(s.text(25, 79, 2), "lo");
}

TEST(Screen, SaveAndRestoreRect) {
  Screen s;
  write_text(s, 7, 28, "keep", 4, 0x1F);
  SavedRect r = save_rect(s, 7, 28, 22, 79);
  // Both ends count: rows 7 to 22 are 16 and columns 28 to 79 are 52.
  EXPECT_EQ(r.cells.size(), 16u * 52u);
  clear_screen(s, 0x71);
  restore_rect(s, r);
  EXPECT_EQ(s.at(7, 28), (Cell{'k', 0x1F}));
  EXPECT_EQ(s.at(6, 28), (Cell{' ', 0x71}));
}

}  // namespace
}  // namespace textmode
