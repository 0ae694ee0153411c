// A text field of fixed capacity N that keeps the first N characters of
// whatever is stored into it, held inline: entry headers stay small and
// cheap to copy however many entries a list has.
#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace lsthelp {

template <size_t N>
class FixedText {
 public:
  FixedText() = default;
  FixedText(std::string_view s) { assign(s); }  // NOLINT: stores like a string
  FixedText(const char* s) { assign(s); }       // NOLINT
  FixedText& operator=(std::string_view s) { return assign(s); }
  FixedText& operator=(const char* s) { return assign(s); }

  FixedText& assign(std::string_view s) {
    size_ = static_cast<unsigned char>(s.size() < N ? s.size() : N);
    if (size_ > 0) std::memmove(data_, s.data(), size_);  // `s` may be a part of this text
    return *this;
  }

  operator std::string_view() const { return {data_, size_}; }  // NOLINT
  std::string_view view() const { return {data_, size_}; }
  std::string str() const { return std::string(data_, size_); }
  const char* data() const { return data_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](size_t i) const { return data_[i]; }

  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
  friend bool operator!=(const FixedText& a, std::string_view b) { return a.view() != b; }
  friend std::ostream& operator<<(std::ostream& os, const FixedText& t) { return os << t.view(); }

 private:
  char data_[N] = {};
  unsigned char size_ = 0;
};

}  // namespace lsthelp
