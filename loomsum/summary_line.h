// One line of INTERRUP.SUM per entry, laid out so that the viewer, which
// turns a summary line back into the entry's title line and divider key,
// finds the entry it was made from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace loomsum {

// The viewer shows one line per row: a line of 80 characters or more would
// run on into the next row.
constexpr size_t kLineWidth = 79;

// Column 0 the category, 1-2 the interrupt, 4-5 AH and 7-8 AL (divider
// columns 9, 11-12, 13-14, 15-16), then from column 10 the title after
// "INT xx - ", or its one or two flag characters, ">" and the rest of the
// title after its " -". Tabs of the title are expanded, those of the fields
// become blanks; the line is cut to kLineWidth and loses its trailing
// blanks.
std::string summary_line(std::string_view divider, std::string_view title);
// The same into `line`, whose room is kept from one entry to the next.
void summary_line(std::string_view divider, std::string_view title, std::string& line);

}  // namespace loomsum
