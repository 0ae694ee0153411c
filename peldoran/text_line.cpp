#include "peldoran/text_line.h"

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
  std::string dos;
  dos.reserve(text.size() + 8);
  append_dos(text, dos);
  return w.write(dos);
}

void text_line_bytes(std::string_view line, std::string& out) {
  size_t start = out.size();
  if (!line.empty() && (line[0] == '!' || line[0] == ';')) out += ' ';
  for (;;) {
    size_t special = line.find_first_of("\t\n");
    if (special == std::string_view::npos) {
      out.append(line.data(), line.size());
      return;
    }
    out.append(line.data(), special);
    if (line[special] == '\n') {
      out += "\r\n";
      start = out.size();
    } else {
      size_t col = out.size() - start;
      out.append(8 - col % 8, ' ');
    }
    line.remove_prefix(special + 1);
  }
}

bool write_text_line(std::string_view line, platform::OutputWriter& w) {
  std::string dos;
  dos.reserve(line.size() + 16);
  text_line_bytes(line, dos);
  return w.write(dos);
}

}  // namespace peldoran
