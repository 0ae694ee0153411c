// The pop-up dialogs over the list area: the search box with its field
// editor, the help menu and help window, and the exit confirmation.
#pragma once

#include <string>
#include <vector>

#include "loomiras/viewer.h"

namespace loomiras {

// One input field of a form. Kind 1 is fixed (no insert, no deleting),
// kind 2 numeric (deleting fills with "0"), any other kind text.
struct Field {
  int row = 0, col = 0, width = 0, kind = 0;
};

// Edits the fields, whose texts lie one after another in `texts`, until
// Esc, Enter, F2 or Ctrl-C; returns that key.
int edit_fields(Viewer& v, const std::vector<Field>& fields, std::string& texts);
// F2: edits the first 60 characters of the search text and searches on Enter.
int search_box(Viewer& v);

// The built-in help text: CR LF lines, each topic ended by a "#" line.
const std::string& help_text();
// The topic names in menu order, 18 characters each (the last one FFh).
const std::vector<std::string>& topic_names();
// The start-up check of the program's own built-in data.
bool self_check(const std::string& text);

void help_menu(Viewer& v);
// Shows topic 1-6 until Esc, Enter or Ctrl-C; returns that key.
int help_window(Viewer& v, int topic);

struct ExitChoice {
  int key = 0;
  bool yes = false;
};
ExitChoice exit_box(Viewer& v);

}  // namespace loomiras
