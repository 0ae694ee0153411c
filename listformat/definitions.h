// The definition lines of the FLAGS, CATEGORIES and CATEGORYKEYS sections
// and of CATEGORY.KEY: a key character, " - " and a text, several to a line
// separated by commas ('	A - applications, a - access software,').
#pragma once

#include <functional>
#include <string_view>

namespace listformat {

// Calls `define` for each valid definition of `line`, in order. A key is
// valid when it stands at the start of the line or after a blank or control
// character, and lies between "!" and "~".
void parse_definitions(std::string_view line,
                       const std::function<void(char key, std::string_view text)>& define);

}  // namespace listformat
