// Framed text windows: a title in the top edge of the frame, writes into
// the rows inside it, and the cells under the window given back when it
// closes. Rows and columns inside a window count from 1 inside its frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace textmode {

struct Window {
  // The inside of the window in screen columns and rows; the frame lies
  // one cell around it.
  int left = 1, top = 1, right = 1, bottom = 1;
  std::string title;
  uint8_t attr = 0x07;
  const FrameStyle* frame = &kDoubleFrame;

  SavedRect under;  // what the window and its frame cover while open
  bool is_open = false;

  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

Window make_window(int left, int top, int right, int bottom, std::string title, uint8_t attr);

// Saves what lies under the window, then draws its frame, title and blank inside.
void open_window(Screen& s, Window& w);
// Puts back what lay under the window.
void close_window(Screen& s, Window& w);
void set_window_title(Screen& s, Window& w, std::string title);

// Writes `text` from (row, col) inside the window, cut at its right edge.
void window_write(Screen& s, const Window& w, int row, int col, std::string_view text,
                  uint8_t attr);
void window_write(Screen& s, const Window& w, int row, int col, std::string_view text);
// Blanks a row inside the window from `col` to its right edge.
void window_clear_row(Screen& s, const Window& w, int row, int col = 1);

}  // namespace textmode
