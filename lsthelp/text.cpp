#include "lsthelp/text.h"

namespace lsthelp {

namespace {
bool IsSeparator(char c, std::string_view separators) {
  return separators.find(c) != std::string_view::npos;
}
}  // namespace

std::string_view Word(std::string_view text, size_t n, std::string_view separators) {
  size_t i = 0;
  for (size_t count = 1;; ++count) {
    while (i < text.size() && IsSeparator(text[i], separators)) ++i;
    if (i == text.size()) return {};
    size_t start = i;
    while (i < text.size() && !IsSeparator(text[i], separators)) ++i;
    if (count == n) return text.substr(start, i - start);
  }
}

size_t WordCount(std::string_view text, std::string_view separators) {
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && IsSeparator(text[i], separators)) ++i;
    if (i == text.size()) break;
    ++count;
    while (i < text.size() && !IsSeparator(text[i], separators)) ++i;
  }
  return count;
}

std::string_view Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
  return text.substr(b, e - b);
}

std::string ExpandTabs(std::string_view text) {
  if (text.find('\t') == std::string_view::npos) return Cap(text, kMaxText);
  std::string out;
  out.reserve(kMaxText);
  for (char c : text) {
    if (out.size() >= kMaxText) break;
    if (c == '\t') {
      do out.push_back(' ');
      while (out.size() % 8 != 0);
    } else {
      out.push_back(c);
    }
  }
  if (out.size() > kMaxText) out.resize(kMaxText);
  return out;
}

int HexNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return -1;
  int n = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return -1;
    n = n * 16 + d;
  }
  return n;
}

}  // namespace lsthelp
