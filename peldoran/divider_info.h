// The key of an entry, taken from columns 11 to 22 of its divider line, and
// the short title (the link text in an index) made from it.
#pragma once

#include <string>
#include <string_view>

namespace peldoran {

struct DividerInfo {
  std::string text;  // also the entry's topic name
  int length = 0;    // significant length; negative with a category letter
};

// Columns a divider line does not reach, its line end among them, count as "-".
DividerInfo take_divider_info(std::string_view divider_line, bool category_names);

// "2101" -> "21 01", "2101_D" (length -6) -> "21 01 D",
// "2144__BX0001" -> "21 44   BX0001".
std::string short_title(std::string_view text, int length);
inline std::string short_title(const DividerInfo& info) { return short_title(info.text, info.length); }

}  // namespace peldoran
