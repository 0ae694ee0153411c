/*
 * Draws framed windows on the cell screen. A window holds the bounds of its inside, and the frame
 * is drawn one cell further out. Opening saves the covered cells in the window itself and closing
 * writes them back, so overlapping windows have to close in the reverse order of opening.
 */
#include "screen/window.h"

#include <algorithm>

namespace textmode {

Window make_window(int left, int top, int right, int bottom, std::string title, uint8_t attr) {
  Window w;
  w.left = left;
  w.top = top;
  w.right = right;
  w.bottom = bottom;
  w.title = std::move(title);
  w.attr = attr;
  return w;
}

namespace {
// The title stands in the middle of the top edge, cut to fit between its corners.
void draw_title(Screen& s, const Window& w) {
  int room = w.width();
  std::string_view title(w.title);
  if (int(title.size()) > room) title = title.substr(0, size_t(room));
  // An odd blank goes to the right: 19 characters in 42 columns leave 11 before and 12 after.
  int col = w.left + (room - int(title.size())) / 2;
  write_text(s, w.top - 1, col, title, int(title.size()), w.attr);
}
}  // namespace

void open_window(Screen& s, Window& w) {
  // Opening an open window just redraws it; saving again would store the window's own cells as
  // what lies beneath.
  if (!w.is_open) w.under = save_rect(s, w.top - 1, w.left - 1, w.bottom + 1, w.right + 1);
  w.is_open = true;
  draw_box(s, w.top - 1, w.left - 1, w.bottom + 1, w.right + 1, *w.frame, true, w.attr);
  draw_title(s, w);
}

void close_window(Screen& s, Window& w) {
  if (!w.is_open) return;
  restore_rect(s, w.under);
  w.is_open = false;
}

void set_window_title(Screen& s, Window& w, std::string title) {
  w.title = std::move(title);
  // The top edge alone, as a box one row high.
  draw_box(s, w.top - 1, w.left - 1, w.top - 1, w.right + 1, *w.frame, false, w.attr);
  draw_title(s, w);
}

void window_write(Screen& s, const Window& w, int row, int col, std::string_view text,
                  uint8_t attr) {
  if (row < 1 || row > w.height() || col < 1 || col > w.width()) return;
  // From column 11 of 42, 42 - 11 + 1 = 32 cells remain.
  int count = std::min(int(text.size()), w.width() - col + 1);
  write_text(s, w.top + row - 1, w.left + col - 1, text, count, attr);
}

void window_write(Screen& s, const Window& w, int row, int col, std::string_view text) {
  window_write(s, w, row, col, text, w.attr);
}

void window_clear_row(Screen& s, const Window& w, int row, int col) {
  if (row < 1 || row > w.height() || col < 1 || col > w.width()) return;
  // write_text pads the empty text with blanks up to the count.
  write_text(s, w.top + row - 1, w.left + col - 1, "", w.width() - col + 1, w.attr);
}

}  // namespace textmode
