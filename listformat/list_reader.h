// Reads the interrupt list as one continuous text, INTERRUP.LST or else the
// volumes INTERRUP.A, INTERRUP.B, ..., in pieces of at most 127 bytes, and
// finds entry boundaries: a line of eight hyphens followed by "INT ".
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "listformat/line_kinds.h"
#include "platform/text_input.h"

namespace listformat {

class ListReader {
 public:
  using LineSink = std::function<void(const std::string&)>;
  // Receives the designed name of each list file as it is opened.
  using OpenNotice = std::function<void(const std::string&)>;

  static constexpr size_t kLineCapacity = 128;  // 127 bytes and the terminator

  // `dir` is where the list lies ("" or a path ending in "/").
  explicit ListReader(std::string dir = "", OpenNotice notice = nullptr);

  // Opens "interrup.lst", else "interrup.a" (volume mode). False when neither opens.
  bool open_list();

  // One line of at most 127 bytes, its LF included when it fits; CR bytes are
  // dropped and 1Ah ends a file. Moves on to the next volume at the end of
  // one. False at the end of the list, and for every read after it.
  bool read_list_line(std::string& line);
  // The same line as a view, valid until the next read (no copy per line).
  bool read_list_view(std::string_view& line);
  // One whole line without its end (CR LF, LF or a lone CR end it), however
  // long, as a view valid until the next read; moves on to the next volume
  // at the end of one. For readers that keep lines as the list holds them.
  bool read_whole_line(std::string_view& line);
  // read_list_line by way of read_list_view: the same result, faster.
  bool read_list_line_fast(std::string& line) {
    std::string_view view;
    bool ok = read_list_view(view);
    line.assign(view);
    return ok;
  }

  // The list has ended: the last file is exhausted and closed.
  bool ended() const { return !input_.is_open(); }
  // errno of a failed read, 0 when none. A read error ends the list at the
  // failing file, which list_name() still names; no further volume opens.
  int read_error() const { return read_error_; }
  bool volume_mode() const { return volume_mode_; }
  const std::string& list_name() const { return list_name_; }

  // Copies text up to the start of the next entry, passing each text line to
  // `text`. With `check_lookahead`, the look-ahead line is tested first (it
  // may be a divider line read after a title line). True when it stopped at
  // an entry: `current` holds its title line and `divider()` its divider
  // line. False at the end of the list.
  bool copy_text(bool check_lookahead, const LineSink& text);

  // copy_text with the text lines handed over as views that are valid
  // during the call: the fast path for converters that only write them out.
  template <typename ViewSink>
  bool copy_text_views(bool check_lookahead, ViewSink&& text);

  // copy_text_views that also hands over, to `run`, runs of whole text
  // lines as they are stored (each ending CR LF, none longer than a piece;
  // a divider candidate only with the line after it, when that is no title
  // line): a converter that only copies them can copy the run at once. The
  // remaining lines reach `text` as views.
  template <typename ViewSink, typename RunSink>
  bool copy_text_runs(bool check_lookahead, ViewSink&& text, RunSink&& run);

  const std::string& divider() const { return divider_; }
  // A reader that never looks at divider() spares a copy per entry.
  bool keep_divider = true;

  std::string current;    // the line being examined; a title line at an entry
  std::string lookahead;  // the line after `current`; copy_text tests it first on request

 private:
  bool open_volume();
  // Runs `read` on the open file, and once more on the next volume when the
  // file has ended; false at the end of the list.
  template <typename Read>
  bool read_through_volumes(Read&& read);
  // After a read that got nothing: true when it was a read error, which
  // then ends the list.
  bool failed_read();
  template <typename ViewSink, typename RunSink>
  bool copy_text_impl(bool check_lookahead, ViewSink& text, RunSink& run, bool runs);

  // A divider candidate and a title line: the pair that starts an entry.
  static const platform::TextInput::RunPrefixes kEntryStart;

  std::string dir_;
  OpenNotice notice_;
  std::string list_name_ = "interrup.lst";
  bool volume_mode_ = false;
  bool finished_ = false;
  int read_error_ = 0;
  std::string divider_;
  std::string scratch_;
  platform::TextInput input_;
};

template <typename ViewSink>
bool ListReader::copy_text_views(bool check_lookahead, ViewSink&& text) {
  auto no_runs = [](std::string_view) {};
  return copy_text_impl(check_lookahead, text, no_runs, false);
}

template <typename ViewSink, typename RunSink>
bool ListReader::copy_text_runs(bool check_lookahead, ViewSink&& text, RunSink&& run) {
  return copy_text_impl(check_lookahead, text, run, true);
}

template <typename ViewSink, typename RunSink>
bool ListReader::copy_text_impl(bool check_lookahead, ViewSink& text, RunSink& run, bool runs) {
  if (check_lookahead && is_divider_candidate(lookahead)) {
    if (!read_list_line_fast(current)) return false;
    if (is_title_line(current)) {
      divider_ = lookahead;
      return true;
    }
    text(std::string_view(lookahead));
    text(std::string_view(current));
  }
  std::string_view line;
  // Runs that keep coming back empty (a list with LF line ends, say) would
  // scan every line twice: after two misses only every 16th line tries.
  unsigned misses = 0, skipped = 0;
  for (;;) {
    if (runs && (misses < 2 || ++skipped % 16 == 0)) {
      platform::TextInput::PlainRun block = input_.read_plain_run(kLineCapacity, kEntryStart);
      if (!block.lines.empty()) run(block.lines);
      if (!block.first.empty()) {
        if (keep_divider) divider_.assign(block.first);
        current.assign(block.second);
        return true;
      }
      if (!block.lines.empty()) {
        misses = 0;
        continue;
      }
      ++misses;
    }
    if (!read_list_view(line)) {
      current.clear();
      return false;
    }
    if (!is_divider_candidate(line)) {
      text(line);
      continue;
    }
    current.assign(line);
    if (!read_list_line_fast(lookahead)) return false;
    if (!is_title_line(lookahead)) {
      text(std::string_view(current));
      text(std::string_view(lookahead));
      continue;
    }
    divider_.swap(current);
    current = lookahead;
    return true;
  }
}

}  // namespace listformat
