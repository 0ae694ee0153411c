#include "peldoran/divider_info.h"

#include <algorithm>
#include <cstring>

#include "listformat/line_kinds.h"

namespace peldoran {

using listformat::column;

// Both run once per entry, so they build their results in place, without
// temporary strings.
DividerInfo take_divider_info(std::string_view line, bool category_names) {
  size_t end = line.find('\n');
  if (end != std::string_view::npos) line = line.substr(0, end);

  char key[14];  // columns 11 to 22, and room for "_" and the category letter
  std::memset(key, '-', 12);
  if (line.size() > 10) std::memcpy(key, line.data() + 10, std::min<size_t>(line.size() - 10, 12));
  size_t significant = 12;  // 1-based position of the last character not "-"
  while (significant > 0 && key[significant - 1] == '-') --significant;
  DividerInfo info;
  if (significant == 0) return info;  // no key: the title line gives one

  if (significant > 5) {
    // A function with an AL value but no AH value (or only a further
    // register) keeps its AH/AL places visible: "2F__80".
    for (size_t pos = 3; pos <= 6 && pos < significant; ++pos)
      if (key[pos - 1] == '-') key[pos - 1] = '_';
  }
  size_t n = significant;
  info.length = int(significant);

  char category = column(line, 9, '-');
  if (category_names && category != '-') {
    key[n++] = '_';
    key[n++] = category;
    info.length = -(info.length + 2);
  }
  info.text.assign(key, n);
  return info;
}

std::string short_title(std::string_view text, int info_length) {
  bool category = info_length < 0 && text.size() >= 2;
  int length = info_length < 0 ? -info_length : info_length;
  // A blank after the interrupt number, and one more before the part past
  // AH and AL.
  bool first = length > 2;
  bool second = length > 8 && text.size() + 1 >= 7;
  std::string title(text.size() + first + second, ' ');
  size_t o = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (first && i == 2) ++o;
    if (second && i == 6) ++o;
    // The "_" before the category letter reads as a blank.
    title[o++] = category && i == text.size() - 2 ? ' ' : text[i];
  }
  if (second)
    for (size_t i = 7; i > 0 && title[i - 1] == '_'; --i) title[i - 1] = ' ';
  return title;
}

}  // namespace peldoran
