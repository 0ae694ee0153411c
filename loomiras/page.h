// The 20-row view over the loaded text: page formatting and moving by whole
// lines. A line ends at its line feed; positions are byte offsets.
#pragma once

#include <cstddef>

#include "loomiras/viewer.h"

namespace loomiras {

// Start of the line after the one at `pos`, or `v.data_end` when none.
size_t next_line_start(const Viewer& v, size_t pos);
// Start of the line before the one starting at `pos` (0 stays 0).
size_t previous_line_start(const Viewer& v, size_t pos);
// Start of the 20th line counted back from the end of the data.
size_t find_last_page_top(const Viewer& v);

void format_page(Viewer& v);
void move_view_up(Viewer& v, int lines);
void move_view_down(Viewer& v, int lines);

}  // namespace loomiras
