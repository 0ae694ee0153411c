// SKEVOR: converts the interrupt list into one QuickHelp source on standard
// output. Content topics stream out as the list is read; the menus collect
// in "topic.tmp" and "subtopic.tmp" and are appended at the end.
#pragma once

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "listformat/list_reader.h"
#include "platform/output.h"
#include "platform/short_copy.h"

namespace skevor {

// Gathers text into large blocks for its writer: most list lines and menu
// lines are short, and a write call per line costs more than the conversion.
class SourceBuffer {
 public:
  explicit SourceBuffer(platform::OutputWriter& w) : w_(w) {}
  SourceBuffer(const SourceBuffer&) = delete;
  SourceBuffer& operator=(const SourceBuffer&) = delete;

  void write(std::string_view text) {
    if (text.size() > sizeof buf_ - n_) {
      flush();
      if (text.size() > sizeof buf_) {
        w_.write_block(text);
        return;
      }
    }
    platform::copy_short(buf_ + n_, text.data(), text.size());
    n_ += text.size();
  }
  // The pieces one after another, with one test for room: for the short
  // lines of a topic head.
  template <typename... Pieces>
  void write_all(const Pieces&... pieces) {
    const size_t total = (std::string_view(pieces).size() + ...);
    if (total > sizeof buf_ - n_) {
      (write(pieces), ...);
      return;
    }
    auto copy = [this](std::string_view p) {
      platform::copy_short(buf_ + n_, p.data(), p.size());
      n_ += p.size();
    };
    (copy(pieces), ...);
  }
  void put(char c) { write(std::string_view(&c, 1)); }
  void line(std::string_view text) {
    write(text);
    write("\r\n");
  }
  void flush() {
    if (n_) w_.write_block(std::string_view(buf_, n_));
    n_ = 0;
  }

 private:
  platform::OutputWriter& w_;
  size_t n_ = 0;
  char buf_[1 << 16];
};

// The state of one run: the list reader, the three outputs and the topic
// writer's place in the menus.
struct Skevor {
  // `dir` holds the list, its companions and the temporary files ("" for
  // the current directory, else a path ending in "/"). Messages go to `err`.
  explicit Skevor(std::string dir = "", std::ostream* err = nullptr);

  std::string dir;
  std::ostream* err;
  listformat::ListReader reader;

  platform::OutputWriter out;       // the QuickHelp source
  SourceBuffer src{out};            // the way text goes to `out`
  platform::OutputWriter topic;     // "topic.tmp": the top-level menu
  platform::OutputWriter subtopic;  // "subtopic.tmp": the per-interrupt menus
  SourceBuffer topic_src{topic};
  SourceBuffer subtopic_src{subtopic};
  // False while the last text written to `out` ended inside a line.
  bool out_at_line_start = true;

  // Topic writer.
  long context_counter = 0;
  std::string context;
  long context_named = 0;  // the number `context` spells, 0 before the first
  bool in_list = false;
  std::string category;
  std::string list_title;
};

// The whole run, writing the source to descriptor `out_fd`. Returns the exit
// code: 0, or 1 after a fatal error (its message already written).
int run(Skevor& s, int out_fd);

// Opens the list and creates the temporary files with the menu skeleton.
// False after a fatal error, with its message written and nothing left behind.
bool open_list(Skevor& s);

// Writes `text` with every backslash doubled and each LF as CR LF.
void write_escaped(platform::OutputWriter& w, std::string_view text);
// The same for one piece of a line (a line end only at its end) to the
// source, noting whether a line is left open.
void write_text(Skevor& s, std::string_view text);

// A run of whole lines that end with CR LF, copied as they are but for the
// doubled backslashes.
void write_text_run(Skevor& s, std::string_view run);

// Files the topic's menu line and writes its ".context", ".category" and
// ".topic" lines (unescaped).
void write_topic_head(Skevor& s, const std::string& context, std::string_view title);

// Copies a companion file as the text of the current topic, or a note when
// it does not open. False when it opened but could not be read to its end.
bool copy_companion(Skevor& s, const std::string& name);

// Appends both menu files to the output and removes them. Returns the exit
// code.
int assemble_output(Skevor& s);

// True once any write to the output or a menu file has failed.
bool write_failed(const Skevor& s);
// Reports "Disk full", removes the temporary files; returns exit code 1.
int disk_full_exit(Skevor& s);
// Reports that `name` could not be read, removes the temporary files;
// returns exit code 1.
int read_error_exit(Skevor& s, const std::string& name);

}  // namespace skevor
