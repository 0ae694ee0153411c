// The line kinds of the interrupt list and the fixed columns of its divider
// lines. Columns are counted from 1, as the list's own documentation does.
#pragma once

#include <string>
#include <string_view>

namespace listformat {

// Character at 1-based column `col`, or `missing` beyond the end of the line.
inline char column(std::string_view line, size_t col, char missing = '\0') {
  return col >= 1 && col <= line.size() ? line[col - 1] : missing;
}

// Columns `first` to `last` (1-based, inclusive); columns past the end of
// the line are filled with `fill`.
std::string columns(std::string_view line, size_t first, size_t last, char fill = '-');

inline bool starts_with(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

// First eight characters are hyphens: a divider line candidate.
inline bool is_divider_candidate(std::string_view line) { return starts_with(line, "--------"); }
// A line that opens an entry when it follows a divider line.
inline bool is_title_line(std::string_view line) { return starts_with(line, "INT "); }
// A divider line with "!" in column 9: a section of the list, not an entry.
inline bool is_section_divider(std::string_view line) {
  return is_divider_candidate(line) && column(line, 9) == '!';
}
// The name of a section divider: column 13 up to the next "-".
std::string section_name(std::string_view line);

// The fields of a divider line. A column the line does not reach counts as "-".
struct DividerFields {
  char category = '-';         // column 9
  std::string interrupt;       // columns 11-12
  std::string ah;              // columns 13-14
  std::string al;              // columns 15-16
  std::string reg;             // columns 17-18
  std::string reg_value;       // columns 19-22
};
DividerFields parse_divider(std::string_view line);

// Columns 11 to 22 up to their last character that is not "-" (may be empty).
std::string divider_key(std::string_view line);

}  // namespace listformat
