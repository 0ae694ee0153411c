// The run from start to end: arguments, configuration, the fixed topics, the
// entries, and the merge of the main index and the lists into the output.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <csignal>

#include "peldoran/command_line.h"
#include "peldoran/config.h"
#include "peldoran/entries.h"
#include "peldoran/include_file.h"
#include "peldoran/text_line.h"
#include "peldoran/topics.h"
#include "platform/cleanup.h"
#include "platform/file_lookup.h"
#include "platform/std_streams.h"

namespace peldoran {

namespace {

// The order matters: open_output pairs these names with topic_file and subtopic_file, and
// assemble_output appends them in this order.
const char* const kTempFiles[] = {"topic.tmp", "subtopic.tmp"};

// A write may take only part of the text, so the rest is tried again; an error ends the loop
// quietly, as there is nowhere left to report it.
void to_stderr(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(2, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(size_t(n));
  }
}

bool open_output(Peldoran& st) {
  // Opened first, so that a missing list ends the run before a temporary file is created.
  if (!st.list.open_list()) return fail(st, "Cannot open input file (INTERRUP.LST or INTERRUP.A)");
  platform::OutputWriter* files[] = {&st.topic_file, &st.subtopic_file};
  for (int i = 0; i < 2; ++i) {
    std::string name = st.path(kTempFiles[i]);
    // A signal between creating and registering would leave the file.
    sigset_t block, old;
    sigemptyset(&block);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &old);
    int err = files[i]->create(name);
    if (!err) platform::register_temp_file(name);
    // The old mask returns on failure too, before the early return below; a signal held back
    // meanwhile arrives now, with the name already registered.
    sigprocmask(SIG_SETMASK, &old, nullptr);
    if (err) return fail(st, platform::temp_file_failure(st.dir, kTempFiles[i], err));
  }
  put(st.out, ";INTERRUPT help text for MAKEHELP/GUIDE.\n;\n!WIDTH " +
                  std::to_string(st.settings.width) + "\n;\n");
  put(st.topic_file, "!TOPIC 1 Interrupt List\n!INDEX 200\n");
  return true;
}

// Copies a finished temporary file to the output: just the bytes this run
// wrote, so that a file swapped for something endless cannot run away.
bool append_temp(Peldoran& st, const char* name, uint64_t size) {
  int fd = ::open(st.path(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(st, std::string("Cannot reopen temporary file ") + name);
  char buf[65536];
  bool ok = true;
  while (size > 0) {
    // Never asks for more than is still due: for 70000 bytes the first read asks for 65536 and, if
    // that is filled, the second for 4464.
    ssize_t n = ::read(fd, buf, size_t(std::min<uint64_t>(size, sizeof buf)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = fail(st, std::string("Cannot read temporary file ") + name);
    if (n <= 0) break;
    size -= uint64_t(n);
    st.out.write(std::string_view(buf, size_t(n)));
    if (!check_writes(st, Stream::output)) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  return ok;
}

bool assemble_output(Peldoran& st) {
  // Has to come while the temporary files are still open, since the pending index lines have yet
  // to be placed.
  if (!flush_pending(st)) return false;
  end_open_line(st);  // the main index head starts a line
  // Closed before they are reopened by name, so that buffered bytes are in the files when
  // append_temp reads them.
  st.topic_file.close();
  st.subtopic_file.close();
  if (!check_writes(st, Stream::topic)) return false;
  st.message("Cleaning up\n");
  return append_temp(st, kTempFiles[0], st.topic_file.bytes()) &&
         append_temp(st, kTempFiles[1], st.subtopic_file.bytes());
}

bool fixed_include(Peldoran& st, const std::string& name, Mode mode) {
  switch (include_file(st, name, mode)) {
    case Included::done: return true;
    // The fixed includes are required, so a file that include_file merely notes as missing ends
    // the run here.
    case Included::missing: return fail(st, "Missing include file.");
    case Included::failed: break;
  }
  return false;
}

// Everything after the arguments: the temporary files exist from open_output on.
bool convert(Peldoran& st) {
  const Settings& set = st.settings;
  // The configuration comes first because open_output already writes settings.width.
  if (!read_config(st) || !open_output(st)) return false;
  st.message("Including:\n");

  if (!new_topic(st, "Copyright etc.", "Copyright  ", "and references.\n")) return false;
  // A filter run copies sections with bit 2, a full run those with bit 1; section 3 has both and
  // goes into either.
  st.settings.section_mask = set.filter_mode ? 2 : 1;
  if (!fixed_include(st, "peldoran.ref", Mode::makehelp_source)) return false;
  // With mask 0 the later MAKEHELP includes copy only their section 0 lines.
  st.settings.section_mask = 0;

  if (set.filter_mode) {
    // This topic's head is written directly, not by new_topic, so its start and name are noted by
    // hand.
    st.topic_start = st.out.bytes();
    st.topic_name = "Filter File";  // repeated on its continuations
    st.outside_topic = 200;
    put(st.out, "!TOPIC 200 Filter File\n");
    if (!check_writes(st, Stream::output)) return false;
    if (!fixed_include(st, "peldoran.re2", Mode::makehelp_source)) return false;
    st.out.put('\x01');
    if (!fixed_include(st, set.filter_name, Mode::plain_text)) return false;
    put(st.out, "\x01\n");
  }

  if (!new_topic(st, "INTERRUP.LST", "HEADER     ", "Overview of the Interrupt List\n")) return false;
  // The literal is split because a hex escape takes every hex digit that follows: "\x044" would be
  // read as one character.
  put(st.out, "(See also \x04" "4\x05INTERRUP.1ST\x05)\n");
  // Copies the list's header and stops at the first entry, whose key waits in st.divider_info
  // until the loop below reads it.
  if (!copy_text(st)) return false;

  if (!new_topic(st, "INTERRUP.1ST", "Mail etc.  ", "How to get/update INTERRUP.LST\n") ||
      !fixed_include(st, "interrup.1st", Mode::plain_text))
    return false;
  if (!new_topic(st, "GUIDE Program", "GUIDE      ", "Popup Reference Engine.\n") ||
      !fixed_include(st, "peldoran.gui", Mode::makehelp_source))
    return false;

  if (!read_config_topics(st)) return false;

  st.index_flag = false;
  // Matches the "!INDEX 200" that open_output put at the head of the main index.
  st.index_number = 200;
  for (;;) {
    // Head before text: copy_text overwrites the divider info with that of the next entry, so this
    // entry's must be used first.
    Head head = read_entry_head(st);
    if (head == Head::failed) return false;
    if (head == Head::no_entry) break;
    if (!copy_text(st)) return false;
  }
  return assemble_output(st);
}

// Every end closes the files and removes the temporary files of this run.
int finish(Peldoran& st, bool ok) {
  st.config.close();
  st.topic_file.close();
  st.subtopic_file.close();
  // Closing hands on the last block, so a write error may show only here. It counts only if the
  // run was good so far, which keeps an earlier failure text.
  bool out_ok = st.out.close();
  if (ok && !out_ok) ok = check_writes(st, Stream::output);
  platform::remove_temp_files();
  if (ok) return 0;
  st.message(st.failure);
  return 1;
}

}  // namespace

// Members are built in declaration order: dir must stay ahead of list, which takes it. The list's
// callback looks up message at each call, so a function that a test sets later receives the file
// names too.
Peldoran::Peldoran(std::string directory)
    : dir(std::move(directory)),
      list(dir, [this](const std::string& name) { message(name + "\n"); }),
      message(to_stderr) {
  out.attach(1);
}

std::string Peldoran::path(const std::string& name) const {
  // An absolute name ignores the directory. Otherwise the two are simply joined, which is why dir
  // has to end in "/".
  if (dir.empty() || (!name.empty() && name[0] == '/')) return name;
  return dir + name;
}

int run_peldoran(Peldoran& st, const std::vector<std::string>& args) {
  platform::hold_closed_standard_streams();
  st.message(banner_text());
  switch (parse_arguments(args, st.settings)) {
    case ArgsResult::help:
      st.message(help_text());
      return 0;
    case ArgsResult::illegal:
      usage_error(st, "Illegal parameter.");
      st.message(st.failure);
      return 1;
    case ArgsResult::run:
      break;
  }
  Settings& set = st.settings;
  if (set.filter_mode) {
    bool ok = !set.filter_name.empty();
    if (!ok) {
      usage_error(st, "PELDORAN must have parameter \"-nofilter\" or \"-f<filename>\".");
    } else {
      platform::TextInput filter;
      // Opened only to see that it can be; convert includes the file later. An unusable filter
      // thus ends the run before any output is written.
      ok = filter.open(platform::find_input_file(st.path(set.filter_name))) == 0;
      if (!ok) usage_error(st, "Couldn't open filter file.");
    }
    if (!ok) {
      st.message(st.failure);
      return 1;
    }
    st.next_high = 201;  // 200 is the topic "Filter File"
  }

  // Set up before convert creates the temporary files, which the returns above never reach; they
  // can therefore skip finish.
  platform::install_signal_cleanup(1);
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is a failed write, not a silent end
  return finish(st, convert(st));
}

}  // namespace peldoran
