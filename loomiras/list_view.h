// The main screen's key loop over the summary (menu mode) or a volume
// (entry mode), the pick list that every list on the screen uses, and the
// steps between the menu and an entry.
#pragma once

#include <string>

#include "loomiras/viewer.h"

namespace loomiras {

// The current line number at row 25, columns 75-79.
void show_line_number(Viewer& v, uint32_t line);

struct PickList {
  const std::string* rows = nullptr;  // `count` rows of `width` characters
  int count = 0;
  int width = 0;
  int top = 1, left = 1;
  Role normal = Role::list_text, bar = Role::menu_bar, selected = Role::selected;
  bool bar_visible = true;
  bool list_view = false;  // moves change the current line number; shows found text
};

// Shows the rows and moves the highlight; returns the key that ended it.
int pick_list(Viewer& v, const PickList& list, int& highlight);

// Returns kEsc (Esc in menu mode) or kCtrlC.
int list_view(Viewer& v);

// The title text and divider key of a summary row (80 characters).
void rebuild_title(Viewer& v, const std::string& row);
void open_entry(Viewer& v);
void back_to_menu(Viewer& v);

}  // namespace loomiras
