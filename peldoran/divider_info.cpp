#include "peldoran/divider_info.h"

#include "listformat/line_kinds.h"

namespace peldoran {

using listformat::column;

DividerInfo take_divider_info(std::string_view line, bool category_names) {
  size_t end = line.find('\n');
  if (end != std::string_view::npos) line = line.substr(0, end);

  char cols[12];
  for (size_t c = 11; c <= 22; ++c) cols[c - 11] = column(line, c, '-');
  std::string key(cols, sizeof cols);
  size_t last = key.find_last_not_of('-');
  DividerInfo info;
  if (last == std::string::npos) return info;  // no key: the title line gives one

  size_t significant = last + 1;  // 1-based position of the last character
  if (significant > 5) {
    // A function with an AL value but no AH value (or only a further
    // register) keeps its AH/AL places visible: "2F__80".
    for (size_t pos = 3; pos <= 6 && pos < significant; ++pos)
      if (key[pos - 1] == '-') key[pos - 1] = '_';
  }
  info.text = key.substr(0, significant);
  info.length = int(significant);

  char category = column(line, 9, '-');
  if (category_names && category != '-') {
    info.text += '_';
    info.text += category;
    info.length = -(info.length + 2);
  }
  return info;
}

std::string short_title(const DividerInfo& info) {
  std::string title = info.text;
  int length = info.length;
  if (length < 0) {
    length = -length;
    if (title.size() >= 2) title[title.size() - 2] = ' ';  // the "_" before the letter
  }
  if (length > 2) title.insert(2, " ");
  if (length > 8 && title.size() >= 7) {
    title.insert(7, " ");
    for (size_t i = 7; i > 0 && title[i - 1] == '_'; --i) title[i - 1] = ' ';
  }
  return title;
}

}  // namespace peldoran
