#include "skevor/topic_writer.h"

#include "listformat/line_kinds.h"

namespace skevor {

namespace {
std::string_view without_line_end(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return line;
}

bool begins_with_function_register(std::string_view line) {
  size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  std::string_view rest = line.substr(first);
  return listformat::starts_with(rest, "AX =") || listformat::starts_with(rest, "AH =") ||
         listformat::starts_with(rest, "AL =");
}
}  // namespace

const std::string& next_context(Skevor& s) {
  const long number = ++s.context_counter;
  // "IL%04ld" without a formatted print per entry: a name that spells the
  // number before counts on by one in place.
  if (s.context_named != 0 && s.context_named == number - 1) {
    size_t i = s.context.size();
    while (i > 2 && s.context[i - 1] == '9') s.context[--i] = '0';
    if (i == 2) s.context.insert(2, 1, '1');
    else ++s.context[i - 1];
  } else {
    char name[24];
    char* end = name + sizeof name;
    char* p = end;
    for (unsigned long v = static_cast<unsigned long>(number); v || end - p < 4; v /= 10)
      *--p = char('0' + v % 10);
    *--p = 'L';
    *--p = 'I';
    s.context.assign(p, size_t(end - p));
  }
  s.context_named = number;
  return s.context;
}

void leave_list(Skevor& s) {
  s.list_title = "Interrupt-List";
  s.category = "INTLIST";
  s.in_list = false;
}

void begin_list(Skevor& s, const std::string& context, std::string_view name) {
  s.topic_src.write(context);
  s.topic_src.write("  ");
  s.topic_src.write(name);
  s.topic_src.line(" (list)");
  s.subtopic_src.write(".context ");
  s.subtopic_src.line(context);
  s.subtopic_src.write(".category ");
  s.subtopic_src.line(s.category);
  s.subtopic_src.write(".topic ");
  s.subtopic_src.line(name);
  s.subtopic_src.line(".list");
  s.list_title = name;
  s.category = context;
  s.in_list = true;
}

std::string_view interrupt_name(std::string_view title) {
  title = without_line_end(title);
  // The end of the line counts as a non-blank; only a space is a blank.
  size_t first = 6;  // column 7
  while (first < title.size() && title[first] == ' ') ++first;
  std::string_view name = title.substr(0, first - 1);
  if (!name.empty() && name.back() == 'h') name.remove_suffix(1);
  return name;
}

bool read_entry_head(Skevor& s) {
  listformat::ListReader& r = s.reader;
  // A title line that is the last line of the list is still a topic, with
  // itself as its only text.
  std::string_view next;
  r.read_list_view(next);
  if (!listformat::is_title_line(r.current)) return false;

  std::string_view name = interrupt_name(r.current);
  if (s.in_list && name != s.list_title) leave_list(s);
  std::string_view title = without_line_end(r.current);
  if (!s.in_list && begins_with_function_register(next)) begin_list(s, next_context(s), name);
  write_topic_head(s, next_context(s), title);

  write_text(s, r.current);
  // A divider line after the title is tested for an entry by the copy that
  // follows; it keeps it, as the only line after a title it needs.
  if (listformat::is_divider_candidate(next)) {
    r.lookahead.assign(next);
  } else {
    r.lookahead.clear();
    write_text(s, next);
  }
  return true;
}

}  // namespace skevor
