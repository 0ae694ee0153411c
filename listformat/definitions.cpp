/*
 * Scans a line for " - " by shrinking a view past each one, and reports the character before each
 * valid one as a key with the text behind it.
 */
#include "listformat/definitions.h"

#include <algorithm>

namespace listformat {

namespace {
// Without the cast, bytes above 7Fh would be negative where char is signed and count as control
// characters.
bool is_blank_or_control(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

void parse_definitions(std::string_view line,
                       const std::function<void(char key, std::string_view text)>& define) {
  // The working copy: what is left of the line after the definitions read.
  std::string_view w(line);
  for (;;) {
    size_t dash = w.find(" - ");
    if (dash == std::string_view::npos) return;
    bool valid = false;
    char key = 0;
    if (dash >= 1) {
      key = w[dash - 1];
      bool at_start = dash == 1 || is_blank_or_control(w[dash - 2]);
      valid = at_start && key >= '!' && key <= '~';
    }
    w.remove_prefix(dash + 3);
    if (!valid) continue;
    size_t next = w.find(" - ");
    // Leaves out the next key and the blank before it: in "applications, a - access" the separator
    // is at 15, so 13 characters remain and the comma goes below.
    size_t len = next == std::string_view::npos ? w.size() : (next >= 2 ? next - 2 : 0);
    std::string_view text = w.substr(0, len);
    while (!text.empty() && is_blank_or_control(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.back() == ',') text.remove_suffix(1);
    define(key, text);
    w.remove_prefix(std::min(w.size(), text.size() + 1));
  }
}

}  // namespace listformat
