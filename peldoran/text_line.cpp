#include "peldoran/text_line.h"

#include <cstring>

namespace peldoran {

void append_dos(std::string_view text, std::string& out) {
  for (;;) {
    size_t nl = text.find('\n');
    if (nl == std::string_view::npos) {
      out.append(text.data(), text.size());
      return;
    }
    out.append(text.data(), nl);
    out += "\r\n";
    text.remove_prefix(nl + 1);
  }
}

bool put(platform::OutputWriter& w, std::string_view text) {
  if (text.find('\n') == std::string_view::npos) return w.write(text);
  static thread_local std::string dos;
  dos.clear();
  append_dos(text, dos);
  return w.write(dos);
}

void text_line_bytes(std::string_view line, std::string& out) {
  // Pieces hold at most one line end, at their end; anything else takes
  // the slow road one line at a time.
  size_t nl = line.find('\n');
  if (nl != std::string_view::npos && nl + 1 < line.size()) {
    text_line_bytes(line.substr(0, nl + 1), out);
    text_line_bytes(line.substr(nl + 1), out);
    return;
  }
  bool ends = nl != std::string_view::npos;
  if (ends) line.remove_suffix(1);

  size_t start = out.size();
  if (!line.empty() && (line[0] == '!' || line[0] == ';')) out += ' ';
  const char* p = line.data();
  const char* end = p + line.size();
  while (const void* tab = std::memchr(p, '\t', size_t(end - p))) {
    const char* t = static_cast<const char*>(tab);
    out.append(p, size_t(t - p));
    size_t col = out.size() - start;
    out.append(8 - col % 8, ' ');
    p = t + 1;
  }
  out.append(p, size_t(end - p));
  if (ends) out += "\r\n";
}

bool write_text_line(std::string_view line, platform::OutputWriter& w) {
  // One buffer for all lines: this runs once per line of the list.
  static thread_local std::string dos;
  dos.clear();
  text_line_bytes(line, dos);
  return w.write(dos);
}

}  // namespace peldoran
