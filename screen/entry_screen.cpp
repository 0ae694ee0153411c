/*
 * Runs a form as a loop over its fields: the before hook, the key loop of the edit, a redraw from
 * the start of the text, the after hook, then the step to another field. Hooks steer the loop
 * through the shared EntryScreen, where `next` names the field to follow and `end` stops the run.
 * The run itself checks no layout, so init_entry_screen has to accept the form first.
 */
#include "screen/entry_screen.h"

namespace textmode {

namespace {
enum class Leave { forward, backward, quit, done };

// Rows and columns count from 1: width 30 at column 9 ends at column 38 and fits a window of 41.
bool inside(const Window& w, int row, int col, int width) {
  return row >= 1 && row <= w.height() && col >= 1 && width >= 0 && col + width - 1 <= w.width();
}

void draw_field(Screen& s, const EntryScreen& es, size_t index, size_t scroll) {
  const EntryField& f = es.fields[index];
  std::string_view text(*f.text);
  // substr throws when its start lies beyond the end, so such a scroll gives an empty text
  // instead.
  text = scroll < text.size() ? text.substr(scroll) : std::string_view();
  write_text(s, es.window.top + f.row - 1, es.window.left + f.col - 1, text, f.width,
             es.window.attr);
}

// Keeps the cursor inside the visible part of the field, draws it and
// places the cursor.
void show_current(Screen& s, EntryScreen& es) {
  const EntryField& f = es.fields[es.current];
  size_t width = size_t(f.width);
  // Moves the scroll only as far as needed: with width 30 and the cursor at 40 it becomes 11,
  // which puts the cursor in the field's last column.
  if (es.cursor < es.scroll) es.scroll = es.cursor;
  if (es.cursor >= es.scroll + width) es.scroll = es.cursor - width + 1;
  draw_field(s, es, es.current, es.scroll);
  set_cursor(s, es.window.top + f.row - 1, es.window.left + f.col - 1 + int(es.cursor - es.scroll));
  s.cursor_shape = es.insert ? CursorShape::underline : CursorShape::half_block;
}

void type_character(EntryScreen& es, std::string& text, size_t capacity, char ch) {
  // Overwriting keeps the length, so it works even in a text at or over its capacity. At the end
  // of the text there is nothing to overwrite, and the character is inserted if there is room.
  if (!es.insert && es.cursor < text.size()) {
    text[es.cursor++] = ch;
  } else if (text.size() < capacity) {
    text.insert(es.cursor++, 1, ch);
  }
}

// Edits the current field until a key leaves it.
Leave edit_field(Display& d, EntryScreen& es) {
  EntryField& f = es.fields[es.current];
  std::string& text = *f.text;
  es.cursor = text.size();
  es.scroll = 0;
  bool block_command = false;  // Ctrl-K came: the next key completes it
  for (;;) {
    show_current(d.screen, es);
    int k = read_key(d);
    if (block_command) {
      block_command = false;
      if (k == kCtrlD || k == kCtrlQ || k == 'd' || k == 'D' || k == 'q' || k == 'Q')
        return Leave::done;
      // Any other key after Ctrl-K is swallowed, Esc included.
      continue;
    }
    switch (k) {
      case kEnter: case kTab: case kDown: return Leave::forward;
      case kShiftTab: case kUp: return Leave::backward;
      case kEsc: case kCtrlC: return Leave::quit;
      case kCtrlEnter: return Leave::done;
      case kCtrlK: block_command = true; break;
      case kLeft: if (es.cursor > 0) --es.cursor; break;
      case kRight: if (es.cursor < text.size()) ++es.cursor; break;
      case kHome: es.cursor = 0; break;
      case kEnd: es.cursor = text.size(); break;
      case kBackspace:
        if (es.cursor > 0) text.erase(--es.cursor, 1);
        break;
      case kDel:
        if (es.cursor < text.size()) text.erase(es.cursor, 1);
        break;
      case kIns: es.insert = !es.insert; break;
      case kCtrlY:
        text.clear();
        es.cursor = 0;
        break;
      default:
        if (k >= 0x20 && k < 0x7F) type_character(es, text, f.capacity, char(k));
        break;
    }
  }
}
}  // namespace

int init_entry_screen(const EntryScreen& es) {
  const Window& w = es.window;
  // The frame takes one cell on each side of the window, so the window itself may not touch the
  // edge of the screen.
  if (w.left < 2 || w.top < 2 || w.right + 1 > kCols || w.bottom + 1 > kRows || w.width() < 1 ||
      w.height() < 1 || es.fields.empty())
    return kEntryBadLayout;
  for (const EntryField& f : es.fields) {
    if (!f.text || f.width < 1 || !inside(w, f.row, f.col, f.width) ||
        !inside(w, f.prompt_row, f.prompt_col, int(f.prompt.size())))
      return kEntryBadLayout;
  }
  if (es.message_row != 0 && !inside(w, es.message_row, es.message_col, 1)) return kEntryBadLayout;
  return kEntryReady;
}

EntryEnd run_entry_screen(Display& d, EntryScreen& es) {
  Screen& s = d.screen;
  open_window(s, es.window);
  for (size_t i = 0; i < es.fields.size(); ++i) {
    const EntryField& f = es.fields[i];
    window_write(s, es.window, f.prompt_row, f.prompt_col, f.prompt);
    draw_field(s, es, i, 0);
  }
  es.current = 0;
  es.end = EntryEnd::running;
  while (es.end == EntryEnd::running) {
    // Cleared on each pass, so a hook's choice holds for one step only.
    es.next = -1;
    EntryField& f = es.fields[es.current];
    if (f.before_edit) f.before_edit();
    // A before hook that ends the form skips both the edit and the after hook.
    if (es.end != EntryEnd::running) break;
    Leave how = edit_field(d, es);
    draw_field(s, es, es.current, 0);
    // The end is set before the after hook runs. As end_entry_screen keeps the first answer, a
    // hook calling it can't turn a quit into done.
    if (how == Leave::quit) end_entry_screen(es, EntryEnd::quit);
    if (how == Leave::done) end_entry_screen(es, EntryEnd::done);
    if (f.after_edit) f.after_edit();
    if (es.end != EntryEnd::running) break;
    size_t n = es.fields.size();
    // A hook's choice wins over the direction of the key. Going back adds n first because the
    // index is unsigned: from field 0 of 2, (0 + 2 - 1) % 2 gives field 1.
    if (es.next >= 0) es.current = size_t(es.next) % n;
    else es.current = how == Leave::forward ? (es.current + 1) % n : (es.current + n - 1) % n;
  }
  hide_cursor(s);
  return es.end;
}

void close_entry_screen(Screen& s, EntryScreen& es) { close_window(s, es.window); }

void set_entry_message(Screen& s, const EntryScreen& es, std::string_view text) {
  if (es.message_row == 0) return;
  window_clear_row(s, es.window, es.message_row, es.message_col);
  window_write(s, es.window, es.message_row, es.message_col, text);
}

void redraw_entry_field(Screen& s, const EntryScreen& es, size_t index) {
  if (index < es.fields.size()) draw_field(s, es, index, 0);
}

void set_next_field(EntryScreen& es, size_t index) { es.next = int(index); }

void end_entry_screen(EntryScreen& es, EntryEnd how) {
  if (es.end == EntryEnd::running) es.end = how;
}

}  // namespace textmode
