#include "loomsum/summary_line.h"

#include "listformat/line_kinds.h"

namespace loomsum {

namespace {
// Appends `text` with tabs expanded, up to the width of a row.
void append(std::string& line, std::string_view text) {
  // The text between tabs in one piece each.
  while (line.size() < kLineWidth) {
    std::string_view room = text.substr(0, kLineWidth - line.size());
    size_t tab = room.find('\t');
    line.append(room.data(), tab == std::string_view::npos ? room.size() : tab);
    if (tab == std::string_view::npos) return;
    line.resize(line.size() / 8 * 8 + 8, ' ');
    text.remove_prefix(tab + 1);
  }
}

// What follows the fields: "INT xx - text" gives "text", "INT xx F - text"
// gives "F> text". Titles of other shapes (a tab after the number, no
// " - ") keep what follows the number, without the blanks and "- " before it.
void append_description(std::string& line, std::string_view title) {
  size_t dash = title.find(" - ", 6);
  if (title.size() > 6 && title[6] == ' ' && dash != std::string_view::npos) {
    if (dash > 6) {
      append(line, title.substr(7, dash - 7));
      append(line, ">");
    }
    append(line, title.substr(dash == 6 ? 9 : dash + 2));
    return;
  }
  std::string_view rest = title.substr(title.size() < 6 ? title.size() : 6);
  while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t')) rest.remove_prefix(1);
  if (rest.substr(0, 2) == "- ") rest.remove_prefix(2);
  append(line, rest);
}
}  // namespace

std::string summary_line(std::string_view divider, std::string_view title) {
  std::string line;
  summary_line(divider, title, line);
  return line;
}

void summary_line(std::string_view divider, std::string_view title, std::string& line) {
  // The viewer would expand a tab in a field and move the columns after it.
  auto field = [divider](size_t col) {
    char c = listformat::column(divider, col, '-');
    return c == '\t' ? ' ' : c;
  };
  line.clear();
  line.reserve(kLineWidth + 8);
  line += field(9);
  for (size_t col = 11; col <= 16; col += 2) {
    line += field(col);
    line += field(col + 1);
    line += ' ';
  }
  append_description(line, title);
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  size_t end = line.find_last_not_of(' ');
  line.resize(end == std::string::npos ? 0 : end + 1);
}

}  // namespace loomsum
