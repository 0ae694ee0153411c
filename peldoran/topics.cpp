/*
 * Numbers the topics and writes their heads, index lines and links to three streams: the main
 * index to topic_file, the lists to subtopic_file and the topics themselves to out. new_topic puts
 * a topic's index line into the pending text, or into the interrupt's list once begin_list has
 * opened one. flush_pending moves the pending lines to the main index and starts a new page when
 * they would not fit. emit_line and emit_run write the body and split a topic that has grown past
 * the maximum size. The text is built in one scratch buffer per thread, so its contents last only
 * until the next function that takes it.
 */
#include "peldoran/topics.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "peldoran/text_line.h"
#include "platform/short_copy.h"

namespace peldoran {

namespace {

// The formats are built, CR LF line ends and all, by appending to one
// buffer. Entries are many and each takes a dozen appends, so the appends
// are plain copies into room kept at hand (std::string's own are calls into
// the library, costlier than the copies).
class Format {
 public:
  void clear() { used_ = 0; }
  // `p` must not point into this buffer: grow frees the old block before the copy is made.
  void append(const char* p, size_t n) {
    if (room_ - used_ < n) grow(n);
    platform::copy_short(buf_.get() + used_, p, n);
    used_ += n;
  }
  void append(const char* p, const char* end) { append(p, size_t(end - p)); }
  Format& operator+=(std::string_view text) {
    append(text.data(), text.size());
    return *this;
  }
  Format& operator+=(char c) {
    if (room_ == used_) grow(1);
    buf_[used_++] = c;
    return *this;
  }
  // The view is good until the next append, which may move the block, or the next clear.
  operator std::string_view() const { return std::string_view(buf_.get(), used_); }

  // Room for `n` more bytes, to be filled through a Pen and handed back.
  char* reserve(size_t n) {
    if (room_ - used_ < n) grow(n);
    return buf_.get() + used_;
  }
  // Takes the length from where the Pen stopped. Nothing may be appended between reserve and
  // commit, since a growth would leave `end` pointing into a freed block.
  void commit(const char* end) { used_ = size_t(end - buf_.get()); }

 private:
  void grow(size_t n) {
    // Doubling keeps growths few; the second term covers a single large piece. With 1000 of 1024
    // bytes used and 3000 wanted, the new room is 4000, not 2048.
    size_t room = std::max(2 * room_, used_ + n);
    std::unique_ptr<char[]> more(new char[room]);
    std::memcpy(more.get(), buf_.get(), used_);
    buf_ = std::move(more);
    room_ = room;
  }

  // Must stay declared before buf_, whose initializer reads it.
  size_t room_ = 1024;
  std::unique_ptr<char[]> buf_{new char[room_]};
  size_t used_ = 0;
};

// Every call empties the same buffer. A caller must therefore finish calls to functions that use
// it themselves, such as add_list_line or flush_pending, before taking it for its own text.
Format& scratch() {
  static thread_local Format s;
  s.clear();
  return s;
}

// Writes into room reserved in a Format: a head or a link takes one test
// for room, not one per piece.
struct Pen {
  // The Pen checks no bounds: the reserve before it must cover all that is put.
  char* p;
  void put(char c) { *p++ = c; }
  void put(std::string_view text) {
    platform::copy_short(p, text.data(), text.size());
    p += text.size();
  }
  void num(unsigned n) {
    // Two digits a step: a number goes into every link and head.
    static const char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char buf[10];
    char* d = buf + sizeof buf;
    // Fills the buffer from its end: 12345 gives "45", then "23", and leaves 1 for the last step.
    while (n >= 10) {
      d -= 2;
      std::memcpy(d, kPairs + 2 * (n % 100), 2);
      n /= 100;
    }
    // Writes the odd leading digit. After an even number of digits n is 0 and nothing is added, so
    // 12 doesn't become "012"; only a plain 0, with nothing written yet, gets its digit here.
    if (n != 0 || d == buf + sizeof buf) *--d = char('0' + n);
    put(std::string_view(d, size_t(buf + sizeof buf - d)));
  }
};
// Digits of the largest 32-bit number, 4294967295.
constexpr size_t kNumRoom = 10;

void append_num(Format& s, unsigned n) {
  Pen w{s.reserve(kNumRoom)};
  w.num(n);
  s.commit(w.p);
}

// "\x04" number "\x05" text "\x05": a link to topic n.
void put_link(Pen& w, unsigned n, std::string_view text, std::string_view more) {
  w.put('\x04');
  w.num(n);
  w.put('\x05');
  w.put(text);
  w.put(more);
  w.put('\x05');
}
// The three control bytes and the number; the texts are added by the caller.
constexpr size_t kLinkRoom = 3 + kNumRoom;

void append_link(Format& s, unsigned n, std::string_view text, std::string_view more = {}) {
  Pen w{s.reserve(kLinkRoom + text.size() + more.size())};
  put_link(w, n, text, more);
  s.commit(w.p);
}

void append_index_line(Format& s, unsigned n, std::string_view short_title,
                       std::string_view description) {
  // Descriptions bring their line end; it is written as CR LF.
  if (!description.empty() && description.back() == '\n') description.remove_suffix(1);
  // The 4 bytes are the two blanks and CR LF.
  Pen w{s.reserve(kLinkRoom + short_title.size() + 4 + description.size())};
  put_link(w, n, short_title, {});
  w.put("  ");
  w.put(description);
  w.put("\r\n");
  s.commit(w.p);
}

void append_head(Format& s, unsigned n, std::string_view name, std::string_view more = {}) {
  // 7 bytes for "!TOPIC ", 3 for the blank and CR LF.
  Pen w{s.reserve(7 + kNumRoom + 3 + name.size() + more.size())};
  w.put("!TOPIC ");
  w.num(n);
  w.put(' ');
  w.put(name);
  w.put(more);
  w.put("\r\n");
  s.commit(w.p);
}

bool failed(const Peldoran& st, Stream s) {
  switch (s) {
    case Stream::topic: return st.topic_file.failed();
    case Stream::subtopic: return st.subtopic_file.failed();
    case Stream::output: break;
  }
  return st.out.failed();
}

// The 48-line limit keeps one interrupt's index lines together on a page
// unless there are too many of them.
bool test_pending_limit(Peldoran& st) {
  if (st.pending_count < 48) return true;
  if (!flush_pending(st)) return false;
  st.message("INT " + st.current_interrupt +
             " has more than 48 subtopics and therefore more than one entry\n"
             "in the main index (topic " + std::to_string(st.current_topic) + ").\n");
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

bool report_failed_write(Peldoran& st, Stream written) {
  for (Stream s : {written, Stream::topic, Stream::subtopic, Stream::output}) {
    if (failed(st, s))
      return fail(st, s == Stream::output ? "\n\nDisk full, output file\n"
                                          : "\n\nDisk full, temporary file\n");
  }
  return true;
}

unsigned next_topic_number(Peldoran& st) {
  ++st.current_topic;
  // Continuation topics have used the numbers from 200 up to next_high - 1, so the count jumps
  // over them: with next_high at 203, 199 is followed by 203. next_high stays as it is; once
  // current_topic has reached it, emit_line numbers continuations from current_topic instead.
  if (st.current_topic == 200) st.current_topic = st.next_high;
  return st.current_topic;
}

void end_open_line(Peldoran& st) {
  if (!st.line_open) return;
  st.out.write("\r\n");
  st.line_open = false;
}

bool new_topic(Peldoran& st, std::string_view name, std::string_view short_title,
               std::string_view description) {
  end_open_line(st);
  // Taken after the open line is ended, so that its CR LF counts for the old topic, and before the
  // head is written, which counts for the new one.
  st.topic_start = st.out.bytes();
  name = name.substr(0, 15);
  st.topic_name.assign(name.data(), name.size());
  st.outside_topic = 0;

  if (st.in_list) {
    // Must come before the topic takes its number: it may open a new list page, which takes a
    // number itself and whose head has to precede this topic's line in the subtopic file.
    if (!add_list_line(st, short_title)) return false;
    unsigned n = next_topic_number(st);
    Format& s = scratch();
    append_index_line(s, n, short_title, description);
    st.subtopic_file.write(s);
    if (!check_writes(st, Stream::subtopic)) return false;
    // Ends the previous topic of the interrupt with a link to this one.
    s.clear();
    append_link(s, n, "INT ", st.current_interrupt);
    s += " (continued)\r\n";
    st.out.write(s);
    if (!check_writes(st, Stream::output)) return false;
  } else {
    if (!test_pending_limit(st)) return false;
    Format& s = scratch();
    append_index_line(s, next_topic_number(st), short_title, description);
    st.pending += s;
    ++st.pending_count;
  }

  Format& s = scratch();
  append_head(s, st.current_topic, st.topic_name);
  if (st.index_flag) {
    ++st.index_number;
    s += "!INDEX ";
    append_num(s, st.index_number);
    s += "\r\n";
  } else {
    s += "!NOINDEX\r\n";
  }
  st.out.write(s);
  return true;
}

bool flush_pending(Peldoran& st) {
  if (st.pending_count == 0) return true;
  // Pending lines are never divided between pages. With 10 lines on the page, 7 more still fit,
  // but 8 make 18 and go to a new page, as a whole.
  if (st.index_page_lines + st.pending_count >= 18) {
    unsigned t = next_topic_number(st);
    ++st.index_number;
    Format& s = scratch();
    // This link still belongs to the old page, as its last line; the head after it begins the new
    // one.
    append_link(s, t, "INT ", st.current_interrupt);
    s += " (index continued)\r\n";
    append_head(s, t, "INT ", st.current_interrupt + " (cont)");
    s += "!INDEX ";
    append_num(s, st.index_number);
    s += "\r\n(continued ";
    append_link(s, st.previous_index_page, "from");
    s += ")\r\n";
    st.topic_file.write(s);
    // The "(continued from" line is the new page's first.
    st.index_page_lines = 1;
    st.previous_index_page = t;
  }
  st.topic_file.write(st.pending);
  if (!check_writes(st, Stream::topic)) return false;
  st.index_page_lines += st.pending_count;
  st.pending.clear();
  st.pending_count = 0;
  return true;
}

bool begin_list(Peldoran& st) {
  unsigned t = next_topic_number(st);
  Format& s = scratch();
  append_head(s, t, st.current_interrupt, " (list)");
  s += "!NOINDEX\r\n";
  // The pending line is that of the interrupt's first topic: it opens the list.
  s += st.pending;
  st.subtopic_file.write(s);
  if (!check_writes(st, Stream::subtopic)) return false;
  st.in_list = true;
  st.list_page_lines = 1;
  st.previous_list_page = t;
  s.clear();
  append_link(s, t, st.current_interrupt);
  s += "  (list)\r\n";
  // The first topic's line has moved to the list, so the main index gets one line leading to the
  // list in its place.
  st.pending = s;
  st.pending_count = 1;
  return true;
}

bool add_list_line(Peldoran& st, std::string_view short_title) {
  // Counts the line the caller is about to write. A page takes 17; the 18th opens a new page.
  ++st.list_page_lines;
  if (st.list_page_lines < 18) return true;
  if (!test_pending_limit(st)) return false;
  unsigned t = next_topic_number(st);
  Format& s = scratch();
  append_link(s, t, short_title);
  s += "  (list cont.)\r\n";
  st.pending += s;
  ++st.pending_count;
  // `s` still holds the link line just added to the pending lines. Written here too, it closes the
  // old list page with a link to the new one.
  append_head(s, t, st.current_interrupt, " (list cont)");
  s += "!NOINDEX\r\n(continued ";
  append_link(s, st.previous_list_page, "from");
  s += ")\r\n";
  st.subtopic_file.write(s);
  st.previous_list_page = t;
  // The "(continued from" line and the line the caller writes next.
  st.list_page_lines = 2;
  return true;
}

bool emit_line(Peldoran& st, std::string_view line, Mode mode) {
  if (st.out.bytes() - st.topic_start > st.settings.max_topic_size) {
    // Must be read before the next line, which may advance current_topic. From topic 300 the
    // continuation is 301 and has to link back to 300.
    unsigned back = st.outside_topic ? st.outside_topic : st.current_topic;
    // While next_high is above current_topic, continuations take numbers from there and ordinary
    // numbering goes on undisturbed. Otherwise both share one consecutive sequence.
    unsigned n = st.next_high > st.current_topic ? st.next_high++ : ++st.current_topic;
    Format& s = scratch();
    append_link(s, n, "(text continues)");
    s += "\r\n";
    append_head(s, n, st.topic_name);
    s += "!NOINDEX\r\n";
    append_link(s, back, "(text continued from)");
    s += "\r\n";
    st.out.write(s);
    if (!check_writes(st, Stream::output)) return false;
    // The continuation's own head and back link are not counted in its size.
    st.topic_start = st.out.bytes();
  }
  if (mode == Mode::plain_text)
    write_text_line(line, st.out);
  else
    put(st.out, line);
  // An empty piece writes nothing that could open or end a line, so the state stays.
  if (!line.empty()) st.line_open = line.back() != '\n';
  return check_writes(st, Stream::output);
}

bool emit_run(Peldoran& st, std::string_view run) {
  // Lines are formatted straight into the output's block.
  const uint64_t max = st.settings.max_topic_size;
  while (!run.empty()) {
    uint64_t in_topic = st.out.bytes() - st.topic_start;
    if (in_topic > max) {
      // The next line continues the topic: emit_line writes it.
      size_t body = run.find('\n') - 1;  // without its CR LF
      char piece[listformat::ListReader::kLineCapacity + 1];
      std::memcpy(piece, run.data(), body);
      // emit_line takes lines ending in a bare LF, so the stored CR LF is replaced.
      piece[body] = '\n';
      if (!emit_line(st, std::string_view(piece, body + 1), Mode::plain_text)) return false;
      run.remove_prefix(body + 2);
      continue;
    }
    char* room = st.out.room(kRunLineRoom);
    // The limit repeats emit_line's test: with a maximum of 12 and 4 bytes in the topic, a line
    // may begin up to 8 bytes into this block, where the topic holds exactly 12. The first line
    // past that is left for the branch above.
    RunFormatted f = format_text_run(run, room, st.out.room_left(), size_t(max - in_topic));
    st.out.commit(f.written);
    st.line_open = false;
    run.remove_prefix(f.read);
  }
  return check_writes(st, Stream::output);
}

}  // namespace peldoran
