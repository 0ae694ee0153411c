// Reading of list lines the way LSTHELP and LST2NG read them: lines end with CR LF, LF
// or a lone CR, a byte 1Ah ends the input, and a line keeps at most `limit`
// characters (the rest of it is skipped). Lines are handed out as views into
// the buffer, so nothing is copied unless a line crosses a buffer boundary.
// The kReadPast bytes after every line handed out may be read (what they
// hold is unspecified), so that a caller can scan a line in blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LineInput {
 public:
  static constexpr size_t kReadPast = 16;

  explicit LineInput(size_t limit = 255, size_t buffer_size = 1 << 18);

  // Reads from `fd` from its current position (the descriptor stays the caller's).
  void attach(int fd);

  // The next line without its end, valid until the next call of `next` or
  // `at_end`. False at the end of the input with nothing read.
  bool next(std::string_view& line);
  // What the last line may hold (kTab, kColon): a mark that is not set
  // is surely absent; a set one may be present.
  static constexpr unsigned kTab = 1, kColon = 2;
  unsigned line_marks() const { return marks_; }
  // Marks cost a little on every line; a reader that needs none says so
  // (every mark is then claimed).
  void set_want_marks(bool want) { want_marks_ = want; }
  // Passes over whole lines, as `next` would read them, for as long as the
  // buffer holds them and each one's first byte is not flagged in `stop`
  // (a line end counts as an empty line's first byte); returns how many.
  // For a reader that looks at a few kinds of lines only and counts the rest.
  uint64_t skip_lines(const bool (&stop)[256]);
  // The same for a reader that stops only at lines beginning with `lead`
  // (neither a line end nor the end mark): faster, as it tests no line
  // on its own.
  uint64_t skip_lines_to(char lead);
  // No line left (a read error also ends the input).
  bool at_end() {
    if (pos_ < len_ && !skip_lf_ && buf_[pos_] != '\x1a') return false;  // the common case
    return !has_data();
  }
  // errno of the first failed read, 0 when none.
  int error() const { return error_; }

 private:
  bool fill();
  bool has_data();

  // Room after the data: kReadPast for callers, 65 for block scans.
  static constexpr size_t kSlack = kReadPast > 65 ? kReadPast : 65;

  size_t limit_;
  int fd_ = -1;
  std::vector<char> buf_;
  size_t pos_ = 0, len_ = 0;
  bool ended_ = true;     // physical end, end mark or read error seen
  bool skip_lf_ = false;  // a CR ended the last line; a LF right after it belongs to it
  int error_ = 0;
  std::string carry_;     // a line that crosses the buffer's end
  unsigned marks_ = 0;
  bool want_marks_ = true;
};

}  // namespace platform
