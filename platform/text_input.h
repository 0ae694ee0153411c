// Buffered reading of DOS or Unix text files. The byte 1Ah can end the file,
// and lines may end with CR LF, LF or (for line readers) a lone CR.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class TextInput {
 public:
  TextInput() = default;
  ~TextInput();
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;

  // Opens `path` exactly as named; returns 0 or the errno of the failure.
  // A directory fails with EISDIR.
  int open(const std::string& path, bool stop_at_eof_mark = true);
  // Reads from an already open descriptor (not closed by this object).
  void attach(int fd, bool stop_at_eof_mark = true);
  void close();
  bool is_open() const { return fd_ >= 0; }

  // Next byte (0..255) or -1 at the end of the file or on an error.
  int get();
  int peek();

  // Reads like fgets with a buffer of `capacity` bytes from a file opened in
  // DOS text mode: at most capacity-1 bytes, stopping after a line feed; CR
  // bytes are dropped when `drop_cr` is set. False when nothing was read.
  bool read_piece(std::string& out, size_t capacity, bool drop_cr);
  // The same piece as read_piece(scratch, capacity, true), as a view: into
  // the input buffer when the piece lies there whole (its CR LF turned into
  // LF in place), else into `scratch`. Valid until the next read. Saves a
  // copy per line on large lists.
  bool read_piece_view(std::string_view& piece, size_t capacity, std::string& scratch);
  // Takes, from what the buffer holds, a run of whole lines that read_piece
  // would return unchanged as single pieces apart from the CR: each ends
  // with CR LF, holds no other CR and no end mark, and fits in `capacity`
  // (at least 128). A line that begins with `pair_prefix` comes with the
  // line after it, and only when that one does not begin with
  // `title_prefix` (both prefixes at most 8 bytes); such a pair ends the
  // run and, when both of its lines are plain ones, is taken too, as two
  // pieces. Either part may be empty. Valid until the next read.
  struct PlainRun {
    std::string_view lines;
    std::string_view first, second;  // the pair that ended the run, or empty
  };
  // The two prefixes, made ready once for the many runs of a list.
  struct RunPrefixes {
    RunPrefixes(std::string_view pair_prefix, std::string_view title_prefix);
    std::string_view pair, title;
    uint64_t pair_word = 0, pair_mask = 0, title_word = 0, title_mask = 0;
  };
  PlainRun read_plain_run(size_t capacity, const RunPrefixes& prefixes);
  // Bytes after the data that may be read: the block scans read them, and
  // so may the reader of a run, which lies in the buffer. What they hold is
  // never used.
  static constexpr size_t kReadPast = 64;

  // Reads one whole line without its end. CR LF, LF and a lone CR each end a
  // line. `ended` tells whether a line end was seen (false only for a last
  // line without one). False at the end of the file with nothing read.
  bool read_line(std::string& out, bool* ended = nullptr);
  // The same lines as read_line, scanned in bulk from the buffer: for
  // converters whose time goes into reading.
  bool read_line_bulk(std::string& out, bool* ended = nullptr);
  // The same line as read_line_bulk, as a view: into the input buffer when
  // the line lies there whole, else into `scratch`. Valid until the next
  // read. Saves the copy of each line for converters that rewrite it anyway.
  bool read_line_view(std::string_view& line, std::string& scratch, bool* ended = nullptr);

  bool at_end();
  // errno of the first read failure, 0 when none.
  int error() const { return error_; }

 private:
  bool fill();

  static constexpr size_t kBufferSize = 65536;

  int fd_ = -1;
  bool owned_ = false;
  bool stop_at_mark_ = true;
  bool ended_ = false;
  int error_ = 0;
  size_t pos_ = 0;
  size_t len_ = 0;
  char buf_[kBufferSize + kReadPast] = {};
};

}  // namespace platform
