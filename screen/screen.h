// The 80 x 25 text screen as a model: every cell a code page 437 character
// and an attribute byte, with the drawing operations all screens use. The
// terminal backend only copies this model out, so tests read it directly.
// Shared by both full-screen programs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace textmode {

constexpr int kRows = 25;
constexpr int kCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell& o) const { return ch == o.ch && attr == o.attr; }
  bool operator!=(const Cell& o) const { return !(*this == o); }
};

enum class CursorShape { underline, half_block };

struct Screen {
  std::array<std::array<Cell, kCols>, kRows> cells{};
  int cursor_row = 26;  // row 26 is below the screen: hidden
  int cursor_col = 1;
  CursorShape cursor_shape = CursorShape::underline;

  // 1-based; positions off the screen are ignored by the drawing calls.
  Cell& at(int row, int col) { return cells[row - 1][col - 1]; }
  const Cell& at(int row, int col) const { return cells[row - 1][col - 1]; }
  // The characters of `count` cells from (row, col), for tests and lookups.
  std::string text(int row, int col, int count) const;
  bool cursor_visible() const { return cursor_row >= 1 && cursor_row <= kRows; }
};

struct FrameStyle {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical, left_tee,
      right_tee;
};
extern const FrameStyle kDoubleFrame;
extern const FrameStyle kSingleFrame;

void clear_screen(Screen& s, uint8_t attr);
// Writes `count` characters of `text` (blanks past its end) at (row, col);
// with rows > 1 repeats on the rows below, with the next `count` characters
// when `advance` is set, else with the same ones.
void write_text(Screen& s, int row, int col, std::string_view text, int count, uint8_t attr,
                int rows = 1, bool advance = false);
void draw_box(Screen& s, int top, int left, int bottom, int right, const FrameStyle& frame,
              bool filled, uint8_t attr);
void draw_separator(Screen& s, int row, int left, int right, const FrameStyle& frame,
                    uint8_t attr);
// Blank cells two columns wide right of the box and one row below it.
void draw_shadow(Screen& s, int top, int left, int bottom, int right, uint8_t attr);

struct SavedRect {
  int top = 0, left = 0, bottom = 0, right = 0;
  std::vector<Cell> cells;
};
SavedRect save_rect(const Screen& s, int top, int left, int bottom, int right);
void restore_rect(Screen& s, const SavedRect& saved);

void set_cursor(Screen& s, int row, int col);
void hide_cursor(Screen& s);
void cursor_overwrite(Screen& s);
void cursor_insert(Screen& s);

}  // namespace textmode
