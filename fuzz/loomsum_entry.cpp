// loomsum's entry lines: every divider line and title line of the input, as
// its reader pairs them, make a summary line of one viewer row. Where the
// title has a shape the viewer can rebuild ("INT xx - ..." with at most two
// flag characters and no ">" where it would read as their mark, no tab in
// it or in the divider's key, and the interrupt its divider names, which
// is the one the line keeps), the viewer's rebuild of that line must find
// the entry by its exact search. Lines end as loomsum's reader ends them:
// at a CR or LF, and the input at 1Ah.
#include "fuzz/viewer_support.h"
#include "listformat/line_kinds.h"
#include "loomiras/list_view.h"
#include "loomiras/search.h"
#include "loomsum/summary_line.h"

using namespace loomiras;

namespace {

bool findable(std::string_view divider, std::string_view title) {
  if (title.size() < 9 || title[6] != ' ' || title.find('\t') != std::string_view::npos ||
      listformat::columns(divider, 11, 12) != title.substr(4, 2) ||
      listformat::columns(divider, 11, 16).find('\t') != std::string::npos)
    return false;
  size_t dash = title.find(" - ", 6);
  // No flags, or one or two after a blank.
  if ((dash != 6 && dash != 8 && dash != 9) || title.substr(7, dash > 7 ? dash - 7 : 0).find('>') != std::string_view::npos)
    return false;
  // Without flags, a ">" second or third in the text reads as the flags' mark.
  std::string_view text = title.substr(9);
  return dash > 6 || text.substr(text.empty() ? 0 : 1, 2).find('>') == std::string_view::npos;
}

// Opens the summary line as the viewer does from its menu: the row shown,
// the title and key rebuilt from it, then the exact search of a volume that
// holds the entry.
bool viewer_finds(const std::string& line, std::string_view divider, std::string_view title) {
  Viewer menu;
  fuzz::view_text(menu, line + "\r\n");
  format_page(menu);
  Viewer v;
  rebuild_title(v, menu.page[0]);
  fuzz::view_text(v, "Interrupt List, volume A\r\n" + std::string(divider) + "\r\n" + std::string(title) + "\r\n");
  v.free_mode = false;
  search(v);
  return v.found && v.line == 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::as_text(data, size);
  text = text.substr(0, text.find('\x1a'));
  std::string divider, divider_line;
  bool after_divider = false;
  for (std::string_view line : fuzz::lines(text)) {
    line = line.substr(0, line.find_first_of("\r\n"));
    if (after_divider && listformat::is_title_line(line)) {
      std::string sum = loomsum::summary_line(divider, line);
      fuzz::expect(sum.size() <= loomsum::kLineWidth, "a summary line fits a row");
      fuzz::expect(sum.empty() || sum.back() != ' ', "a summary line has no trailing blank");
      fuzz::expect(sum.find('\t') == std::string::npos, "a summary line has no tab");
      if (findable(divider, line))
        fuzz::expect(viewer_finds(sum, divider_line, line), "the viewer finds the entry of a line");
    }
    after_divider = listformat::is_divider_candidate(line) && !listformat::is_section_divider(line);
    if (after_divider) divider.assign(line.substr(0, 16)), divider_line.assign(line);
  }
  return 0;
}
