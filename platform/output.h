// The one way output leaves a program: buffered writes that add CR LF to
// lines, count the bytes written, and remember the first failed write, so a
// "disk full" path is one check at the end instead of one per call.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class OutputWriter {
 public:
  OutputWriter() = default;
  ~OutputWriter();
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;

  // Creates (or truncates) `path`; returns 0 or the errno of the failure.
  int create(const std::string& path);
  // Writes to an open descriptor such as 1 (not closed by this object).
  void attach(int fd);
  bool is_open() const { return fd_ >= 0; }

  // Each returns false once any write so far has failed.
  bool write(std::string_view text) {
    if (fits(text.size())) {
      append(text);
      return true;
    }
    return write_through(text);
  }
  // Writes `text` straight from the caller's memory, after what is
  // buffered: for callers that gather their own large blocks.
  bool write_block(std::string_view text);
  bool put(char c);
  bool line(std::string_view text) {  // text, then CR LF
    if (fits(text.size() + 2)) {
      append(text);
      append("\r\n");
      return true;
    }
    bool ok = write(text);
    return write("\r\n") && ok;
  }
  bool flush();
  // Flushes and closes; the result counts as a write.
  bool close();

  // Bytes handed to the writer since it was opened (its logical position).
  uint64_t bytes() const { return bytes_; }
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  static constexpr size_t kBufferSize = 1 << 16;
  // Most writes only add to the buffer; the rest go through write_through.
  bool fits(size_t n) const { return fd_ >= 0 && !error_ && used_ + n <= kBufferSize; }
  void append(std::string_view text) {
    if (!text.empty()) std::memcpy(buf_.get() + used_, text.data(), text.size());
    used_ += text.size();
    bytes_ += text.size();
  }
  bool write_through(std::string_view text);
  bool drain();
  bool drain_from(std::string_view text);

  int fd_ = -1;
  bool owned_ = false;
  int error_ = 0;
  uint64_t bytes_ = 0;
  std::unique_ptr<char[]> buf_;
  size_t used_ = 0;
};

}  // namespace platform
