// The frame every page of the edition shares: the document head, the bar
// with the way back to the index and the search box, and the foot.
#pragma once

#include <string>

namespace lst2html {

// `title` and `nav` are HTML already; `nav` follows the index link.
std::string page_head(const std::string& title, const std::string& nav = "");
std::string page_foot(const std::string& source);

}  // namespace lst2html
