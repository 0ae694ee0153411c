/*
 * Draws on an in-memory grid of character and attribute cells, without touching a terminal. Text,
 * boxes, separators and shadows pass through one helper that drops positions off the grid, so
 * callers may draw partly outside it. Saving and restoring a rectangle copy cells out and back in
 * the same row by row order.
 */
#include "screen/screen.h"

namespace textmode {

// The values are assigned by position, so their order must match the members of FrameStyle.
const FrameStyle kDoubleFrame = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA, 0xCC, 0xB9};
const FrameStyle kSingleFrame = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3, 0xC3, 0xB4};

namespace {
bool on_screen(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

// Screen::at does not check its indices, so a write off the screen has to be stopped here.
void put(Screen& s, int row, int col, uint8_t ch, uint8_t attr) {
  if (on_screen(row, col)) s.at(row, col) = Cell{ch, attr};
}
}  // namespace

// Stops at the first cell off the screen, so the result can be shorter than count: 4 cells asked
// for from column 79 give 2.
std::string Screen::text(int row, int col, int count) const {
  std::string out;
  for (int i = 0; i < count && on_screen(row, col + i); ++i) out.push_back(char(at(row, col + i).ch));
  return out;
}

void clear_screen(Screen& s, uint8_t attr) {
  for (auto& row : s.cells)
    for (auto& c : row) c = Cell{' ', attr};
}

void write_text(Screen& s, int row, int col, std::string_view text, int count, uint8_t attr,
                int rows, bool advance) {
  if (rows < 1) rows = 1;
  // Offset in text where the current row begins. With count 3 and advance, "abcdef" gives abc and
  // then def; without advance it stays 0 and the rows repeat abc.
  size_t start = 0;
  for (int r = 0; r < rows; ++r) {
    for (int i = 0; i < count; ++i) {
      size_t at = start + size_t(i);
      uint8_t ch = at < text.size() ? uint8_t(text[at]) : uint8_t(' ');
      put(s, row + r, col + i, ch, attr);
    }
    if (advance) start += size_t(count);
  }
}

void draw_box(Screen& s, int top, int left, int bottom, int right, const FrameStyle& f,
              bool filled, uint8_t attr) {
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      uint8_t ch;
      // The top row is tested first, so a box one row high gets the top corners; set_window_title
      // relies on this.
      if (row == top) ch = col == left ? f.top_left : col == right ? f.top_right : f.horizontal;
      else if (row == bottom)
        ch = col == left ? f.bottom_left : col == right ? f.bottom_right : f.horizontal;
      else if (col == left || col == right) ch = f.vertical;
      else if (filled) ch = ' ';
      else continue;
      put(s, row, col, ch, attr);
    }
  }
}

void draw_separator(Screen& s, int row, int left, int right, const FrameStyle& f, uint8_t attr) {
  for (int col = left; col <= right; ++col)
    put(s, row, col, col == left ? f.left_tee : col == right ? f.right_tee : f.horizontal, attr);
}

void draw_shadow(Screen& s, int top, int left, int bottom, int right, uint8_t attr) {
  for (int row = top + 1; row <= bottom; ++row) {
    put(s, row, right + 1, ' ', attr);
    put(s, row, right + 2, ' ', attr);
  }
  for (int col = left + 2; col <= right + 2; ++col) put(s, bottom + 1, col, ' ', attr);
}

// Cells off the screen are stored as default ones, so that a cell's index still follows from its
// place in the rectangle when restore_rect counts through it.
SavedRect save_rect(const Screen& s, int top, int left, int bottom, int right) {
  SavedRect r{top, left, bottom, right, {}};
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col)
      r.cells.push_back(on_screen(row, col) ? s.at(row, col) : Cell{});
  return r;
}

void restore_rect(Screen& s, const SavedRect& r) {
  size_t i = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col, ++i)
      if (on_screen(row, col) && i < r.cells.size()) s.at(row, col) = r.cells[i];
}

void set_cursor(Screen& s, int row, int col) {
  s.cursor_row = row;
  s.cursor_col = col;
}
void hide_cursor(Screen& s) { set_cursor(s, 26, 1); }
void cursor_overwrite(Screen& s) { s.cursor_shape = CursorShape::underline; }
void cursor_insert(Screen& s) { s.cursor_shape = CursorShape::half_block; }

}  // namespace textmode
