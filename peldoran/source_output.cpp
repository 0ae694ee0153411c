/*
 * Gathers text in one block and hands it to the writer when the next piece does not fit, or on
 * flush, close or a change of target.
 */
#include "peldoran/source_output.h"

#include <cstring>

namespace peldoran {

// Both end the file written so far, as the writer's own do.
int SourceOutput::create(const std::string& path) {
  hand_on();
  return writer_.create(path);
}

void SourceOutput::attach(int fd) {
  hand_on();
  writer_.attach(fd);
}

bool SourceOutput::hand_on() {
  size_t n = used_;
  used_ = 0;
  return n == 0 ? !writer_.failed() : writer_.write(std::string_view(block_.get(), n));
}

bool SourceOutput::write(std::string_view text) {
  if (text.size() > kBlock - used_) {
    hand_on();
    // The block has just been emptied, so writing past it keeps the order; anything shorter than
    // kRoom now fits.
    if (text.size() >= kRoom) return writer_.write(text);
  }
  std::memcpy(block_.get() + used_, text.data(), text.size());
  used_ += text.size();
  return !writer_.failed();
}

char* SourceOutput::room(size_t n) {
  if (n > kBlock - used_) hand_on();
  return block_.get() + used_;
}

bool SourceOutput::flush() {
  hand_on();
  return writer_.flush();
}

bool SourceOutput::close() {
  hand_on();
  return writer_.close();
}

}  // namespace peldoran
