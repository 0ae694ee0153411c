/*
 * Builds the HTML that stands before and after a page's own content. The head leaves the body and
 * main elements open for the foot to close, so a page takes one of each, in that order.
 */
#include "lst2html/page_frame.h"

namespace lst2html {

std::string page_head(const std::string& title, const std::string& nav) {
  std::string h =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  h += title;
  h += "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n"
       "<script src=\"search.js\" defer></script>\n</head>\n<body>\n<header class=\"bar\">\n"
       "<nav><a href=\"index.html\">Index</a>";
  // Put in unescaped, inside the nav element; when empty, the bar has the index link alone.
  h += nav;
  h += "</nav>\n"
       "<form class=\"search\" action=\"search.html\" method=\"get\" role=\"search\">\n"
       "<input type=\"search\" name=\"q\" placeholder=\"Search: 21 4C, AX=4B00, mouse\" "
       "aria-label=\"Search the list\" autocomplete=\"off\">\n"
       "<div class=\"results\" hidden></div>\n</form>\n</header>\n<main>\n";
  return h;
}

std::string page_foot(const std::string& source) {
  return "</main>\n<footer>Made by lst2html from " + source + ".</footer>\n</body>\n</html>\n";
}

}  // namespace lst2html
