#include "skevor/skevor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/cleanup.h"
#include "platform/file_lookup.h"
#include "platform/text_input.h"
#include "skevor/topic_writer.h"

namespace skevor {

namespace {

const char kBanner[] =
    "SKEVOR 1.4 - Interrupt List to QuickHelp converter, by the SKEVOR authors,"
    " free to copy - Apr 23 1994";

const char kTopicFile[] = "topic.tmp";
const char kSubtopicFile[] = "subtopic.tmp";

struct Companion {
  const char* context;
  const char* title;
  const char* file;
};
const Companion kCompanions[] = {
    {"MEMLIST", "BIOS Memory List", "memory.lst"},
    {"PORTS", "I/O Ports", "ports.lst"},
    {"CMOS", "CMOS Memory Locations", "cmos.lst"},
    {"CPUBUGS", "Bugs in various CPUs", "86bugs.lst"},
    {"Primer  ", "What is an interrupt?", "interrup.pri"},
    {"Glossary", "Terminology used in the List", "glossary.lst"},
    {"INTERRUP.1ST", "How to get/update the Interrupt List", "interrup.1st"},
};

const char* const kSkeleton[] = {
    ".context List Categories", ".list",           "Interrupt-List", ".context Interrupt-List",
    ".context INTLIST",         ".topic Interrupt-List", ".list",
};

bool create_temp(Skevor& s, platform::OutputWriter& w, const char* name) {
  std::string path = s.dir + name;
  if (int err = w.create(path)) {
    *s.err << platform::temp_file_failure(s.dir, name, err) << "\n";
    return false;
  }
  platform::register_temp_file(path);
  return true;
}

// Copies a menu file to the output as it stands. False when it cannot be read.
bool append_file(Skevor& s, const char* name) {
  int fd = ::open((s.dir + name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!s.out.write(std::string_view(buf, size_t(n)))) break;
  }
  ::close(fd);
  return ok;
}

bool copy_text(Skevor& s) {
  return s.reader.copy_text_runs(
      true, [&s](std::string_view line) { write_text(s, line); },
      [&s](std::string_view run) { write_text_run(s, run); });
}

// False, with `failed` naming the file, when a companion could not be read.
bool copy_header_and_companions(Skevor& s, bool& entry_follows, std::string& failed) {
  write_topic_head(s, "HEADER", "Overview of the Interrupt List");
  entry_follows = copy_text(s);
  for (const Companion& c : kCompanions) {
    write_topic_head(s, c.context, c.title);
    if (!copy_companion(s, c.file)) {
      failed = c.file;
      return false;
    }
  }
  return true;
}

}  // namespace

Skevor::Skevor(std::string d, std::ostream* e)
    : dir(std::move(d)),
      err(e ? e : &std::cerr),
      reader(dir, [this](const std::string& name) { *err << name << "\n"; }) {
  reader.keep_divider = false;  // a topic takes nothing from its divider line
}

namespace {
// Index of the first backslash in `text`, or its size.
size_t find_backslash(std::string_view text) {
  const void* bs = text.empty() ? nullptr : std::memchr(text.data(), '\\', text.size());
  return bs ? size_t(static_cast<const char*>(bs) - text.data()) : text.size();
}

// Writes text that holds no line end, every backslash doubled.
template <typename Writer>
void write_doubling_backslashes(Writer& w, std::string_view part) {
  for (size_t bs; (bs = find_backslash(part)) < part.size();) {
    size_t at = bs + 1;
    w.write(part.substr(0, at));
    w.put('\\');
    part.remove_prefix(at);
  }
  w.write(part);
}
}  // namespace

void write_escaped(platform::OutputWriter& w, std::string_view text) {
  while (!text.empty()) {
    const void* nl = std::memchr(text.data(), '\n', text.size());
    size_t len = nl ? size_t(static_cast<const char*>(nl) - text.data()) : text.size();
    write_doubling_backslashes(w, text.substr(0, len));
    if (!nl) break;
    w.write("\r\n");
    text.remove_prefix(len + 1);
  }
}

void write_text(Skevor& s, std::string_view piece) {
  if (piece.empty()) return;
  // A piece from the reader has its line end, if any, at its end.
  bool line_end = piece.back() == '\n';
  if (line_end) piece.remove_suffix(1);
  s.out_at_line_start = line_end;
  // Most lines hold no backslash: the line and its end in one go.
  if (find_backslash(piece) == piece.size()) {
    s.src.write_all(piece, line_end ? std::string_view("\r\n") : std::string_view());
    return;
  }
  write_doubling_backslashes(s.src, piece);
  if (line_end) s.src.write("\r\n");
}

void write_text_run(Skevor& s, std::string_view run) {
  if (run.empty()) return;
  write_doubling_backslashes(s.src, run);
  s.out_at_line_start = true;
}

void write_topic_head(Skevor& s, const std::string& context, std::string_view title) {
  // A file that ends without a line end must not swallow the next head.
  if (!s.out_at_line_start) s.src.write("\r\n");
  s.out_at_line_start = true;
  SourceBuffer& menu = s.in_list ? s.subtopic_src : s.topic_src;
  menu.write_all(context, "  ", title, "\r\n");
  s.src.write_all(".context ", context, "\r\n.category ", s.category, "\r\n.topic ", title, "\r\n");
}

bool copy_companion(Skevor& s, const std::string& name) {
  platform::TextInput in;
  if (in.open(platform::find_input_file(s.dir + name)) != 0) {
    *s.err << "WARNING: Could not open " << name << "\n";
    s.src.line("Information was not available");
    return true;
  }
  std::string piece;
  while (in.read_piece(piece, listformat::ListReader::kLineCapacity, true)) write_text(s, piece);
  return in.error() == 0;
}

bool open_list(Skevor& s) {
  if (!s.reader.open_list()) {
    *s.err << "Cannot open input file (INTERRUP.LST or INTERRUP.A)\n";
    return false;
  }
  if (!create_temp(s, s.topic, kTopicFile) || !create_temp(s, s.subtopic, kSubtopicFile)) {
    s.topic.close();
    s.subtopic.close();
    platform::remove_temp_files();
    return false;
  }
  for (const char* line : kSkeleton) s.topic_src.line(line);
  return true;
}

bool write_failed(const Skevor& s) {
  return s.out.failed() || s.topic.failed() || s.subtopic.failed();
}

int disk_full_exit(Skevor& s) {
  *s.err << "\n\nDisk full\n";
  s.topic_src.flush();
  s.subtopic_src.flush();
  s.topic.close();
  s.subtopic.close();
  s.src.flush();
  s.out.close();
  platform::remove_temp_files();
  return 1;
}

// A file that opened but fails when read would leave the source silently
// short: that is no success.
int read_error_exit(Skevor& s, const std::string& name) {
  *s.err << "Cannot read " << name << "\n";
  s.topic.close();
  s.subtopic.close();
  s.src.flush();
  s.out.close();
  platform::remove_temp_files();
  return 1;
}

int assemble_output(Skevor& s) {
  if (!s.out_at_line_start) s.src.write("\r\n");
  s.src.flush();
  s.topic_src.flush();
  s.subtopic_src.flush();
  s.topic.close();
  s.subtopic.close();
  *s.err << "Cleaning up\n";
  if (write_failed(s)) return disk_full_exit(s);
  for (const char* name : {kTopicFile, kSubtopicFile}) {
    if (!append_file(s, name)) {
      *s.err << "Cannot read temporary file " << name << "\n";
      platform::remove_temp_files();
      return 1;
    }
    if (s.out.failed()) return disk_full_exit(s);
  }
  if (!s.out.close()) return disk_full_exit(s);
  platform::remove_temp_files();
  return 0;
}

int run(Skevor& s, int out_fd) {
  *s.err << "\n" << kBanner << "\n";
  if (!open_list(s)) return 1;
  s.out.attach(out_fd);
  leave_list(s);

  bool entry = false;
  std::string unreadable;
  if (!copy_header_and_companions(s, entry, unreadable)) return read_error_exit(s, unreadable);
  // A failed write is reported at the final merge: the conversion reads on
  // to the end, so standard error names every volume as in a normal run.
  while (entry && read_entry_head(s)) entry = copy_text(s);
  if (s.reader.read_error()) return read_error_exit(s, s.reader.list_name());
  return assemble_output(s);
}

}  // namespace skevor
