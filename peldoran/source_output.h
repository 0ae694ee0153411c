// The MAKEHELP source on its way to standard output. Topic text is
// formatted straight into a large block that goes to the writer whole, in
// one write, so that the bulk of the output is copied once, not twice.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/output.h"

namespace peldoran {

class SourceOutput {
 public:
  SourceOutput() = default;
  ~SourceOutput() { hand_on(); }
  SourceOutput(const SourceOutput&) = delete;
  SourceOutput& operator=(const SourceOutput&) = delete;

  // The writer's own interface, as PELDORAN uses it.
  int create(const std::string& path);
  void attach(int fd);
  bool write(std::string_view text);
  bool put(char c) { return write(std::string_view(&c, 1)); }
  bool flush();
  bool close();
  uint64_t bytes() const { return writer_.bytes() + used_; }
  bool failed() const { return writer_.failed(); }

  // Room for at least `n` (at most kRoom) bytes after what is written; the
  // caller fills some of it and hands the count to commit().
  char* room(size_t n);
  void commit(size_t n) { used_ += n; }
  size_t room_left() const { return kBlock - used_; }

  // Large enough that a full block passes the writer's buffer by.
  static constexpr size_t kBlock = 1 << 17;
  static constexpr size_t kRoom = 1 << 15;

 private:
  bool hand_on();

  platform::OutputWriter writer_;
  std::unique_ptr<char[]> block_{new char[kBlock]};
  size_t used_ = 0;
};

}  // namespace peldoran
