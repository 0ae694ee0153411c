// The files every edition carries beside its pages: the style sheet, the
// search script and its title index, the search page and the index page.
#pragma once

#include <string>

#include "lst2html/edition_index.h"

namespace lst2html {

const char* style_css();
const char* search_js();

// search-index.js: the title index as a script that sets window.LST_INDEX,
// so that it loads from file:// where a fetch would be refused.
std::string search_index_js(const EditionIndex& ix);

std::string search_page(const EditionIndex& ix);
std::string index_page(const EditionIndex& ix, const std::string& source);

}  // namespace lst2html
