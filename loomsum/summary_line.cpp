#include "loomsum/summary_line.h"

#include "listformat/line_kinds.h"

namespace loomsum {

namespace {
// What follows the fields: "INT xx - text" gives "text", "INT xx F - text"
// gives "F> text". Titles of other shapes (a tab after the number, no
// " - ") keep what follows the number, without the blanks and "- " before it.
std::string description(std::string_view title) {
  size_t dash = title.find(" - ", 6);
  if (title.size() > 6 && title[6] == ' ' && dash != std::string_view::npos) {
    if (dash == 6) return std::string(title.substr(9));
    return std::string(title.substr(7, dash - 7)) + ">" + std::string(title.substr(dash + 2));
  }
  std::string_view rest = title.substr(title.size() < 6 ? title.size() : 6);
  while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.remove_prefix(1);
  if (rest.substr(0, 2) == "- ") rest.remove_prefix(2);
  return std::string(rest);
}
}  // namespace

std::string summary_line(std::string_view divider, std::string_view title) {
  using listformat::columns;
  std::string fields = std::string(1, listformat::column(divider, 9, '-')) +
                       columns(divider, 11, 12) + " " + columns(divider, 13, 14) + " " +
                       columns(divider, 15, 16) + " ";
  std::string line;
  for (char c : fields + description(title)) {
    if (line.size() >= kLineWidth) break;
    if (c == '\t') line.resize(line.size() / 8 * 8 + 8, ' ');
    else line += c;
  }
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  size_t end = line.find_last_not_of(' ');
  line.resize(end == std::string::npos ? 0 : end + 1);
  return line;
}

}  // namespace loomsum
