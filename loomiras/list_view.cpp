/*
 * Runs the main screen, which shows either the summary as a menu with a bar or a volume as plain
 * text. list_view() formats a page, lets pick_list() handle the keys that stay within it, and acts
 * on the key that comes back. Enter on a menu row goes to open_entry(), which saves the menu
 * position, loads a volume and searches it for the title built from the row; back_to_menu() undoes
 * this. Both modes share one buffer and one set of position fields, so the saved copies are what
 * bring the menu back.
 */
#include "loomiras/list_view.h"

#include <cstdio>

#include "loomiras/dialogs.h"
#include "loomiras/list_files.h"
#include "loomiras/page.h"
#include "loomiras/search.h"

namespace loomiras {

void show_line_number(Viewer& v, uint32_t line) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%05u", unsigned(line & 0xFFFF));
  write_text(v.ui.screen, 25, 75, buf, 5, attribute(v.ui, Role::header));
}

namespace {
void draw_row(Viewer& v, const PickList& l, int row, Role role) {
  write_text(v.ui.screen, l.top + row - 1, l.left, l.rows[row - 1], l.width, attribute(v.ui, role));
}

// The text the last search matched, redrawn in the selected attribute.
void mark_found(Viewer& v, const PickList& l, int row) {
  // Cleared at once, so the match is marked on one drawing of the page and not on later ones.
  v.found = false;
  const std::string& text = l.rows[row - 1];
  const int len = v.pattern_length;
  // The match must fit in both the row and the list width. A pattern length of 0 marks nothing.
  for (size_t p = 0; len > 0 && p + size_t(len) <= size_t(l.width) && p + size_t(len) <= text.size();
       ++p) {
    if (pattern_matches(v.search_text, len, text.data(), text.size(), p, v.found_free)) {
      write_text(v.ui.screen, l.top + row - 1, l.left + int(p), text.substr(p, size_t(len)), len,
                 attribute(v.ui, l.selected));
      return;
    }
  }
}
}  // namespace

// `highlight` counts from 1 and is updated in place. Keys that the list cannot use itself are
// returned, among them Up on the first row and Down on the last, so that the caller can scroll.
int pick_list(Viewer& v, const PickList& l, int& highlight) {
  const Role bar = l.bar_visible ? l.bar : l.normal;
  for (int r = 1; r <= l.count; ++r) {
    draw_row(v, l, r, r == highlight ? bar : l.normal);
    if (r == highlight && l.list_view && v.found) mark_found(v, l, r);
  }
  for (;;) {
    int k = read_key(v.ui);
    switch (k) {
      case kUp:
      case kShiftTab:
        if (!l.bar_visible || highlight == 1) return k;
        draw_row(v, l, highlight, l.normal);
        draw_row(v, l, --highlight, bar);
        // v.line is the number of the highlighted line, so it has to move with the bar.
        if (l.list_view) show_line_number(v, --v.line);
        break;
      case kDown:
      case kTab:
        if (!l.bar_visible || highlight == l.count) return k;
        draw_row(v, l, highlight, l.normal);
        draw_row(v, l, ++highlight, bar);
        if (l.list_view) show_line_number(v, ++v.line);
        break;
      case kEnter:
        // Without a bar there is no row to choose, so Enter is swallowed here.
        if (!l.bar_visible) break;
        draw_row(v, l, highlight, l.selected);
        return k;
      default:
        return k;
    }
  }
}

int list_view(Viewer& v) {
  for (;;) {
    flush_keys(v.ui);
    // Ctrl-C has no case in the switch below. It falls through to the next turn and is caught
    // here, as is one pressed inside a dialog.
    if (v.ui.key == kCtrlC) return kCtrlC;
    show_line_number(v, v.line);
    format_page(v);
    PickList l;
    l.rows = v.page.data();
    l.count = kViewRows;
    l.width = kCols;
    l.top = 5;
    l.bar_visible = v.menu_mode;
    l.list_view = true;
    int k = pick_list(v, l, v.highlight);
    switch (k) {
      case kEsc:
        if (!v.menu_mode) back_to_menu(v);
        else return kEsc;
        break;
      case kPgUp:
        if (v.menu_mode && v.highlight != 1) {
          v.line -= uint32_t(v.highlight - 1);
          v.highlight = 1;
        } else {
          move_view_up(v, 19);
        }
        break;
      case kPgDn:
        if (v.menu_mode && v.highlight != kViewRows) {
          v.line += uint32_t(kViewRows - v.highlight);
          v.highlight = kViewRows;
        } else {
          move_view_down(v, 19);
        }
        break;
      case kUp:
      case kShiftTab:
        move_view_up(v, 1);
        break;
      case kDown:
      case kTab:
        move_view_down(v, 1);
        break;
      case kHome:
        v.highlight = 1;
        v.view_top = 0;
        v.line = 1;
        break;
      case kEnd:
        while (v.view_top < v.last_page_top) {
          size_t before = v.view_top;
          move_view_down(v, 19);
          // Ends the loop if a step makes no progress; otherwise it would never stop.
          if (v.view_top == before) break;
          show_line_number(v, v.line);
        }
        v.line += uint32_t(kViewRows - v.highlight);
        v.highlight = kViewRows;
        break;
      case kF1:
        help_menu(v);
        break;
      case kF2:
        search_box(v);
        break;
      case kF3:
        // Set only for this one search, so that later searches do not inherit it.
        v.free_mode = true;
        search(v);
        v.free_mode = false;
        break;
      case kEnter:
        // Without a summary the rows are blank and name no entry.
        if (v.menu_mode && v.line >= 6 && v.load == LoadState::loaded) open_entry(v);
        break;
      default:
        break;
    }
  }
}

// Turns a summary row into the title line to search for in a volume. The row is padded first, so
// the fixed columns exist even when it is short.
void rebuild_title(Viewer& v, const std::string& row_in) {
  std::string r = row_in;
  r.resize(kCols, ' ');
  std::string t = "INT " + r.substr(1, 2);
  // With 'D' in column 10 and '>' in column 11, a row for 21 gives "INT 21 D -" and then the text
  // from column 12. The next branch does the same for two characters before the '>'.
  if (r[11] == '>') t += std::string(" ") + r[10] + " -" + r.substr(12, 68);
  else if (r[12] == '>') t += " " + r.substr(10, 2) + " -" + r.substr(13, 67);
  else t += " - " + r.substr(10, 69);
  t.resize(81, ' ');
  v.search_text = t;
  v.pattern_length = compute_pattern_length(t);
  // Six characters from three columns of the row: 21, 4C and -- give "214C--".
  v.divider_key = r.substr(1, 2) + r.substr(4, 2) + r.substr(7, 2);
}

namespace {
// An exact search of the loaded volume from its top.
bool find_entry(Viewer& v) {
  // The position goes back to the top first, so a volume is searched whole wherever an earlier
  // search stopped.
  v.highlight = 1;
  v.line = 1;
  v.view_top = 0;
  v.free_mode = false;
  v.found = false;
  search(v);
  return v.found;
}
}  // namespace

void open_entry(Viewer& v) {
  // The search text and menu position must be saved before rebuild_title() and the load overwrite
  // them; back_to_menu() depends on both.
  v.saved_search_text = v.search_text;
  v.search_text.assign(81, ' ');
  v.saved_menu = MenuPosition{v.view_top, v.line, v.highlight};
  const std::string row = v.page[size_t(v.highlight - 1)];
  rebuild_title(v, row);
  v.menu_mode = false;

  std::string volume = choose_volume(v, read_hex(row.data(), row.size(), 1),
                                     read_hex(row.data(), row.size(), 4));
  if (volume == "SUM") {
    // No volume of the table holds it: name the one that would follow the
    // table, and never load the summary in place of a volume.
    int next = v.volume_rows < kVolumes ? v.volume_rows : kVolumes - 1;
    build_name(v, std::string(1, char('A' + next)));
    show_error(v.ui, v.not_found, kNotFoundRow14);
    back_to_menu(v);
    return;
  }
  load_file(v, volume);
  if (v.load != LoadState::loaded) {
    back_to_menu(v);
    return;
  }
  // A table row may name an end past its volume's last entry: the other
  // volumes are looked into, those after the chosen one first.
  const int chosen = volume[0] - 'A';
  bool found = find_entry(v);
  const int rows = v.volume_rows;
  for (int k = 1; !found && k <= rows; ++k) {
    // With three rows and B chosen, k gives C, then A, then B itself, which is skipped. If the
    // chosen volume is not in the table, the rows are tried from A on.
    int other = chosen < rows ? (chosen + k) % rows : k - 1;
    if (other == chosen) continue;
    load_file_quietly(v, std::string(1, char('A' + other)));
    found = v.load == LoadState::loaded && find_entry(v);
  }
  // Nothing matched and another volume may be in the buffer, so the chosen one is loaded again. If
  // it is still the last one tried, the reload is spared.
  if (!found && v.extension != volume) {
    load_file(v, volume);
    if (v.load != LoadState::loaded) {
      back_to_menu(v);
      return;
    }
    find_entry(v);
  }
  // Drawn last, because the entry may have turned up in another volume than the one chosen.
  draw_file_name(v);
}

void back_to_menu(Viewer& v) {
  v.search_text = v.saved_search_text;
  v.pattern_length = compute_pattern_length(v.search_text);
  v.menu_mode = true;
  load_file(v, "SUM");
  draw_file_name(v);
  // Loading puts the view at the top, so the saved position goes back afterwards, and only if it
  // still lies within the file.
  if (v.load == LoadState::loaded && v.saved_menu.view_top <= v.last_page_top)
    v.view_top = v.saved_menu.view_top;
  v.line = v.saved_menu.line;
  v.highlight = v.saved_menu.row;
}

}  // namespace loomiras
