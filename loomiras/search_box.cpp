/*
 * Edits text fields in place on the screen and runs the case-insensitive search dialog on top of
 * that. The fields of a dialog share one string, laid end to end by width, and are numbered from
 * 1; edit_fields works on the one named by v.current_field and returns the key that ended it.
 * Edits go straight into the string whatever that key is, so search_box hands over a copy and
 * stores it on Enter alone.
 */
#include "loomiras/dialogs.h"
#include "loomiras/search.h"

namespace loomiras {

namespace {
// Adds up the widths before field `number`; one past the last number gives the total.
size_t field_offset(const std::vector<Field>& fields, int number) {
  size_t offset = 0;
  for (int i = 1; i < number; ++i) offset += size_t(fields[size_t(i - 1)].width);
  return offset;
}

void draw_field(Viewer& v, const std::vector<Field>& fields, const std::string& texts, int number,
                Role role) {
  const Field& f = fields[size_t(number - 1)];
  size_t off = field_offset(fields, number);
  write_text(v.ui.screen, f.row, f.col, off < texts.size() ? texts.substr(off) : std::string(),
             f.width, attribute(v.ui, role));
}

void set_mode(Viewer& v, bool insert) {
  v.insert_mode = insert;
  if (insert) cursor_insert(v.ui.screen);
  else cursor_overwrite(v.ui.screen);
}
}  // namespace

int edit_fields(Viewer& v, const std::vector<Field>& fields, std::string& texts) {
  const int n = int(fields.size());
  if (n == 0) return kEsc;
  set_mode(v, false);
  if (v.current_field < 1 || v.current_field > n) v.current_field = 1;
  size_t total = field_offset(fields, n + 1);
  // Padding to the total width makes each column of a field a valid index below.
  if (texts.size() < total) texts.resize(total, ' ');
  for (int i = 1; i <= n; ++i) draw_field(v, fields, texts, i, Role::dialog_text);
  const Field& f = fields[size_t(v.current_field - 1)];
  const size_t off = field_offset(fields, v.current_field);
  const int first = f.col, last = f.col + f.width - 1;
  const char fill = f.kind == 2 ? '0' : ' ';
  int col = first;
  auto redraw = [&] { draw_field(v, fields, texts, v.current_field, Role::dialog_bar); };
  // Characters right of the cursor move one place left; the last takes the fill.
  auto delete_at_cursor = [&] {
    // Nothing is removed from a field of kind 1, so Backspace there just steps left.
    if (f.kind == 1) return;
    size_t at = off + size_t(col - first), end = off + size_t(f.width);
    texts.erase(at, 1);
    // Puts the fill in the field's last place, so later fields keep their offsets: "abcde" with
    // the cursor on b becomes "acde" and the fill.
    texts.insert(end - 1, 1, fill);
    redraw();
  };
  redraw();
  set_cursor(v.ui.screen, f.row, col);
  for (;;) {
    int k = read_key(v.ui);
    switch (k) {
      case kEsc:
      case kEnter:
      case kF2:
      case kCtrlC:
        draw_field(v, fields, texts, v.current_field, Role::dialog_text);
        set_mode(v, false);
        hide_cursor(v.ui.screen);
        return k;
      case kRight:
        set_mode(v, false);
        if (col < last) ++col;
        break;
      case kLeft:
        set_mode(v, false);
        if (col > first) --col;
        break;
      case kUp:
      case kDown:
        set_mode(v, false);
        break;
      case kIns:
        set_mode(v, f.kind == 1 ? false : !v.insert_mode);
        break;
      case kDel:
        delete_at_cursor();
        break;
      case kBackspace:
        if (col > first) {
          --col;
          delete_at_cursor();
        }
        break;
      default:
        if (k >= 0x20 && k <= 0x7E) {
          size_t at = off + size_t(col - first);
          if (v.insert_mode && col < last) {
            // The last character drops out before the gap opens, so the length stays: typing x on
            // the b of "abcde" gives "axbcd". In the last column a key overwrites even in insert
            // mode.
            texts.erase(off + size_t(f.width) - 1, 1);
            texts.insert(at, 1, ' ');
          }
          texts[at] = char(k);
          redraw();
          if (col < last) ++col;
        }
        break;
    }
    set_cursor(v.ui.screen, f.row, col);
  }
}

int search_box(Viewer& v) {
  v.free_mode = true;
  draw_shadow(v.ui.screen, 9, 10, 14, 71, attribute(v.ui, Role::shadow));
  take_dialog_palette(v.ui);
  const uint8_t frame = attribute(v.ui, Role::dialog_frame);
  draw_box(v.ui.screen, 9, 10, 14, 71, kSingleFrame, true, frame);
  draw_separator(v.ui.screen, 11, 10, 71, kSingleFrame, frame);
  write_text(v.ui.screen, 10, 29, "Case Insensitive Search", 23, frame);
  write_text(v.ui.screen, 13, 32, "F3 for Next Match", 17, frame);

  std::string field = v.search_text.substr(0, 60);
  // 60 characters from column 11 fill the inside of the frame, columns 11 to 70. Kind 5 is neither
  // 1 nor 2, so inserting works and blanks are the fill.
  const std::vector<Field> table = {{12, 11, 60, 5}};
  int k = edit_fields(v, table, field);
  if (k == kEnter) {
    v.search_text.replace(0, 60, field);
    // Clears what a longer earlier pattern left behind the field, which compute_pattern_length
    // would otherwise count.
    v.search_text.replace(60, 20, std::string(20, ' '));
    v.pattern_length = compute_pattern_length(v.search_text);
    search(v);
  }
  take_standard_palette(v.ui);
  // Has to follow search, which reads free_mode to choose how lines are compared.
  v.free_mode = false;
  return k;
}

}  // namespace loomiras
