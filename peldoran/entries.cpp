/*
 * Turns the list's entries into topics in two alternating steps. copy_text copies text up to the
 * next entry and leaves that entry's key in st.divider_info and st.divider_length. read_entry_head
 * then joins the key with the title line to open the topic, so it relies on a copy_text call
 * before it.
 */
#include "peldoran/entries.h"

#include <utility>

#include "peldoran/divider_info.h"
#include "peldoran/text_line.h"
#include "peldoran/topics.h"

namespace peldoran {

bool copy_text(Peldoran& st) {
  // Once a write fails, the callbacks skip the rest of the text, and the failure is reported after
  // the walk.
  bool ok = true;
  bool at_entry = st.list.copy_text_runs(
      false, [&](std::string_view line) { ok = ok && emit_line(st, line, Mode::plain_text); },
      [&](std::string_view run) { ok = ok && emit_run(st, run); });
  if (!ok) return false;
  // A list file that fails to read would leave the source silently short.
  if (st.list.read_error()) return fail(st, "Cannot read " + st.list.list_name());
  if (at_entry) {
    DividerInfo info = take_divider_info(st.list.divider(), st.settings.category_names);
    st.divider_info = std::move(info.text);
    st.divider_length = info.length;
  }
  return true;
}

Head read_entry_head(Peldoran& st) {
  if (st.list.ended()) return Head::no_entry;
  const std::string& title = st.list.current;

  size_t dash = title.find('-');
  std::string_view description = "(description not found)\n";
  std::string whole;
  if (dash != std::string::npos) {
    description = std::string_view(title).substr(dash);
    // A title line longer than a piece still gives a whole index line.
    if (description.back() != '\n') description = whole = std::string(description) + '\n';
  }

  // Without a key the number comes from columns 5 and 6 of the title line. The length stays 0, so
  // short_title leaves it unspaced.
  if (st.divider_length == 0) {
    std::string number = title.substr(4, 2);
    number = number.substr(0, number.find('\n'));
    st.divider_info = number;
    std::string shown = title.back() == '\n' ? title : title + "\n";
    st.message("Missing divider line info in topic " + std::to_string(st.current_topic) + ":\n" +
               shown);
  }

  std::string_view interrupt = std::string_view(st.divider_info).substr(0, 2);
  // The first entry of an interrupt only flushes what is pending; a second one in a row with the
  // same two leading characters begins the list.
  if (interrupt != st.current_interrupt) {
    st.in_list = false;
    if (!flush_pending(st)) return Head::failed;
    st.current_interrupt.assign(interrupt.data(), interrupt.size());
    st.message(st.current_interrupt + "\r");
  } else if (!st.in_list) {
    if (!begin_list(st)) return Head::failed;
  }

  std::string shorter = short_title(st.divider_info, st.divider_length);
  if (!new_topic(st, st.divider_info, shorter, description)) return Head::failed;
  write_text_line(title, st.out);
  st.line_open = title.empty() || title.back() != '\n';
  if (!check_writes(st, Stream::output)) return Head::failed;
  return Head::entry;
}

}  // namespace peldoran
