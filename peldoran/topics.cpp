#include "peldoran/topics.h"

#include "peldoran/text_line.h"

namespace peldoran {

namespace {

std::string num(unsigned n) { return std::to_string(n); }

// "\x04" number "\x05" text "\x05": a link to topic n.
std::string link(unsigned n, std::string_view text) {
  std::string s = "\x04" + num(n) + "\x05";
  s.append(text.data(), text.size());
  s += '\x05';
  return s;
}

std::string index_line(unsigned n, std::string_view short_title, std::string_view description) {
  std::string s = link(n, short_title) + "  ";
  s.append(description.data(), description.size());
  return s;
}

platform::OutputWriter& writer(Peldoran& st, Stream s) {
  switch (s) {
    case Stream::topic: return st.topic_file;
    case Stream::subtopic: return st.subtopic_file;
    case Stream::output: break;
  }
  return st.out;
}

// The 48-line limit keeps one interrupt's index lines together on a page
// unless there are too many of them.
bool test_pending_limit(Peldoran& st) {
  if (st.pending_count < 48) return true;
  if (!flush_pending(st)) return false;
  st.message("INT " + st.current_interrupt +
             " has more than 48 subtopics and therefore more than one entry\n"
             "in the main index (topic " + num(st.current_topic) + ").\n");
  return true;
}

}  // namespace

bool fail(Peldoran& st, std::string_view message) {
  st.failure.assign(message.data(), message.size());
  st.failure += '\n';
  return false;
}

bool usage_error(Peldoran& st, std::string_view message) {
  std::string text = "\a\n";
  text.append(message.data(), message.size());
  text += "\n\nUse \"PELDORAN -?\" for help.";
  return fail(st, text);
}

bool check_writes(Peldoran& st, Stream written) {
  for (Stream s : {written, Stream::topic, Stream::subtopic, Stream::output}) {
    if (writer(st, s).failed())
      return fail(st, s == Stream::output ? "\n\nDisk full, output file\n"
                                          : "\n\nDisk full, temporary file\n");
  }
  return true;
}

unsigned next_topic_number(Peldoran& st) {
  ++st.current_topic;
  if (st.current_topic == 200) st.current_topic = st.next_high;
  return st.current_topic;
}

bool new_topic(Peldoran& st, std::string_view name, std::string_view short_title,
               std::string_view description) {
  st.topic_start = st.out.bytes();
  st.topic_name = std::string(name.substr(0, 15));

  if (st.in_list) {
    if (!add_list_line(st, short_title)) return false;
    unsigned n = next_topic_number(st);
    put(st.subtopic_file, index_line(n, short_title, description));
    if (!check_writes(st, Stream::subtopic)) return false;
    // Ends the previous topic of the interrupt with a link to this one.
    put(st.out, link(n, "INT " + st.current_interrupt) + " (continued)\n");
    if (!check_writes(st, Stream::output)) return false;
  } else {
    if (!test_pending_limit(st)) return false;
    st.pending += index_line(next_topic_number(st), short_title, description);
    ++st.pending_count;
  }

  put(st.out, "!TOPIC " + num(st.current_topic) + " " + st.topic_name + "\n");
  if (st.index_flag) {
    ++st.index_number;
    put(st.out, "!INDEX " + num(st.index_number) + "\n");
  } else {
    put(st.out, "!NOINDEX\n");
  }
  return true;
}

bool flush_pending(Peldoran& st) {
  if (st.pending_count == 0) return true;
  if (st.index_page_lines + st.pending_count >= 18) {
    unsigned t = next_topic_number(st);
    ++st.index_number;
    const std::string& intr = st.current_interrupt;
    put(st.topic_file, link(t, "INT " + intr) + " (index continued)\n" +
                           "!TOPIC " + num(t) + " INT " + intr + " (cont)\n" +
                           "!INDEX " + num(st.index_number) + "\n" +
                           "(continued " + link(st.previous_index_page, "from") + ")\n");
    st.index_page_lines = 1;
    st.previous_index_page = t;
  }
  put(st.topic_file, st.pending);
  if (!check_writes(st, Stream::topic)) return false;
  st.index_page_lines += st.pending_count;
  st.pending.clear();
  st.pending_count = 0;
  return true;
}

bool begin_list(Peldoran& st) {
  unsigned t = next_topic_number(st);
  put(st.subtopic_file, "!TOPIC " + num(t) + " " + st.current_interrupt + " (list)\n!NOINDEX\n");
  // The pending line is that of the interrupt's first topic: it opens the list.
  put(st.subtopic_file, st.pending);
  if (!check_writes(st, Stream::subtopic)) return false;
  st.in_list = true;
  st.list_page_lines = 1;
  st.previous_list_page = t;
  st.pending = link(t, st.current_interrupt) + "  (list)\n";
  st.pending_count = 1;
  return true;
}

bool add_list_line(Peldoran& st, std::string_view short_title) {
  ++st.list_page_lines;
  if (st.list_page_lines < 18) return true;
  if (!test_pending_limit(st)) return false;
  unsigned t = next_topic_number(st);
  std::string page_line = link(t, short_title) + "  (list cont.)\n";
  st.pending += page_line;
  ++st.pending_count;
  put(st.subtopic_file, page_line + "!TOPIC " + num(t) + " " + st.current_interrupt +
                            " (list cont)\n!NOINDEX\n(continued " +
                            link(st.previous_list_page, "from") + ")\n");
  st.previous_list_page = t;
  st.list_page_lines = 2;
  return true;
}

bool emit_line(Peldoran& st, std::string_view line, Mode mode) {
  if (st.out.bytes() - st.topic_start > st.settings.max_topic_size) {
    unsigned back = st.current_topic;
    unsigned n = st.next_high > st.current_topic ? st.next_high++ : ++st.current_topic;
    put(st.out, link(n, "(text continues)") + "\n!TOPIC " + num(n) + " " + st.topic_name +
                    "\n!NOINDEX\n" + link(back, "(text continued from)") + "\n");
    if (!check_writes(st, Stream::output)) return false;
    st.topic_start = st.out.bytes();
  }
  if (mode == Mode::plain_text)
    write_text_line(line, st.out);
  else
    put(st.out, line);
  return check_writes(st, Stream::output);
}

}  // namespace peldoran
