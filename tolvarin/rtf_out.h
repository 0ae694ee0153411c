// The output of one RTF file. A body line is written as many small pieces
// ("\par ", the text, a line end); they gather here with inline copies and
// reach the writer in blocks large enough to go out without another copy.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/output.h"
#include "platform/short_copy.h"

namespace tolvarin {

class RtfOut {
 public:
  RtfOut() = default;
  // Like the writer, a file left open is flushed when it goes.
  ~RtfOut() { close(); }
  RtfOut(const RtfOut&) = delete;
  RtfOut& operator=(const RtfOut&) = delete;

  int create(const std::string& path) {
    if (!buf_) buf_.reset(new char[kCapacity]);
    len_ = 0;
    return out_.create(path);
  }
  bool is_open() const { return out_.is_open(); }

  void write(std::string_view text) {
    if (text.size() > kCapacity - len_) return Spill(text);
    platform::copy_short(buf_.get() + len_, text.data(), text.size());
    len_ += text.size();
    if (len_ >= kBlock) Hand();
  }
  void put(char c) { write(std::string_view(&c, 1)); }
  void line(std::string_view text) {
    write(text);
    write("\r\n");
  }

  // Flushes and closes; the result counts as a write.
  bool close() {
    if (!out_.is_open()) return !out_.failed();
    Hand();
    return out_.close();
  }
  // A write failure shows once the staged text has reached the writer.
  bool failed() const { return out_.failed(); }
  int error() const { return out_.error(); }

 private:
  static constexpr size_t kBlock = size_t(1) << 16;
  static constexpr size_t kCapacity = 2 * kBlock;

  void Hand() {
    if (len_ == 0 || !out_.is_open()) return;
    out_.write(std::string_view(buf_.get(), len_));
    len_ = 0;
  }
  void Spill(std::string_view text) {
    Hand();
    out_.write(text);
  }

  platform::OutputWriter out_;
  std::unique_ptr<char[]> buf_;
  size_t len_ = 0;
};

}  // namespace tolvarin
