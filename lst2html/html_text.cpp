#include "lst2html/html_text.h"

#include <array>

#include "platform/cp437.h"

namespace lst2html {

namespace {

// What each byte becomes in HTML text; empty for bytes copied as they are.
struct HtmlTable {
  std::array<std::string, 256> text;
  std::array<bool, 256> plain{};
  HtmlTable() {
    for (int b = 0; b < 256; ++b) {
      uint32_t c = cp437_char(static_cast<unsigned char>(b));
      plain[b] = c == uint32_t(b) && c < 0x80 && c != '&' && c != '<' && c != '>' && c != '"';
      if (plain[b]) continue;
      switch (c) {
        case '&': text[b] = "&amp;"; break;
        case '<': text[b] = "&lt;"; break;
        case '>': text[b] = "&gt;"; break;
        case '"': text[b] = "&quot;"; break;
        default: platform::append_utf8(text[b], c);
      }
    }
  }
};
const HtmlTable& html_table() {
  static const HtmlTable table;
  return table;
}

}  // namespace

uint32_t cp437_char(unsigned char byte) {
  // In text a tab is a tab; NUL gets a visible sign, and FFh is the blank
  // it is, one that does not break.
  switch (byte) {
    case 0x09: return 0x09;
    case 0x00: return 0x2400;
    case 0xFF: return 0x00A0;
    default: return platform::cp437_unicode(byte);
  }
}

void append_html(std::string& out, std::string_view text) {
  const HtmlTable& t = html_table();
  size_t i = 0, n = text.size();
  while (i < n) {
    size_t run = i;
    while (run < n && t.plain[static_cast<unsigned char>(text[run])]) ++run;
    out.append(text.data() + i, run - i);
    if (run == n) break;
    out += t.text[static_cast<unsigned char>(text[run])];
    i = run + 1;
  }
}

std::string html(std::string_view text) {
  std::string out;
  append_html(out, text);
  return out;
}

void append_js_string(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  auto plain = [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '<' && c != '>'; };
  out.push_back('"');
  for (size_t i = 0; i < text.size(); ++i) {
    if (plain(text[i])) {
      size_t run = i;
      while (run < text.size() && plain(text[run])) ++run;
      out.append(text.data() + i, run - i);
      i = run - 1;
      continue;
    }
    uint32_t c = cp437_char(static_cast<unsigned char>(text[i]));
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
  }
  out.push_back('"');
}

}  // namespace lst2html
