/*
 * Cuts divider lines into fixed columns through one padding helper, so a short line still gives
 * fields of full width.
 */
#include "listformat/line_kinds.h"

namespace listformat {

std::string columns(std::string_view line, size_t first, size_t last, char fill) {
  std::string out;
  for (size_t c = first; c <= last; ++c) out.push_back(column(line, c, fill));
  return out;
}

std::string section_name(std::string_view line) {
  // Column 13 must exist; substr(12) throws on a line shorter than 12 characters.
  if (line.size() < 13) return "";
  std::string_view rest = line.substr(12);
  size_t end = rest.find_first_of("-\r\n");
  return std::string(rest.substr(0, end));
}

DividerFields parse_divider(std::string_view line) {
  DividerFields f;
  f.category = column(line, 9, '-');
  f.interrupt = columns(line, 11, 12);
  f.ah = columns(line, 13, 14);
  f.al = columns(line, 15, 16);
  f.reg = columns(line, 17, 18);
  f.reg_value = columns(line, 19, 22);
  return f;
}

std::string divider_key(std::string_view line) {
  // Hyphens between fields stay and trailing ones go: "2144--BX0001" is kept whole, "2101--------"
  // becomes "2101".
  std::string key = columns(line, 11, 22);
  size_t last = key.find_last_not_of('-');
  return last == std::string::npos ? "" : key.substr(0, last + 1);
}

}  // namespace listformat
