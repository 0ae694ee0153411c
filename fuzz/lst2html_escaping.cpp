// lst2html's escaping of list text: the HTML text holds no markup character
// but in an entity, no "&" that begins none and no control byte but a tab,
// and is valid UTF-8 that reads back as the code page 437 characters of the
// input; the JavaScript string is quoted ASCII without "<", ">", quotes or
// backslashes but in \u escapes, and reads back the same.
#include "fuzz/fuzz_support.h"
#include "lst2html/html_text.h"

namespace {

// The characters of HTML text, or false when it is not safe.
bool read_html(std::string_view s, std::u32string& chars) {
  static const std::pair<std::string_view, char> kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '&') {
      bool known = false;
      for (const auto& [entity, ch] : kEntities) {
        if (s.compare(i, entity.size(), entity) != 0) continue;
        chars += char32_t(ch);
        i += entity.size();
        known = true;
        break;
      }
      if (!known) return false;
    } else if (c == '<' || c == '>' || c == '"' || (c < 0x20 && c != '\t') || c == 0x7F) {
      return false;
    } else if (c < 0x80) {
      chars += char32_t(c);
      ++i;
    } else {
      // Two or three bytes: the table's characters lie below U+10000.
      size_t n = c >= 0xE0 ? 3 : 2;
      if (c < 0xC2 || c >= 0xF0 || i + n > s.size()) return false;
      char32_t u = c & (n == 3 ? 0x0F : 0x1F);
      for (size_t k = 1; k < n; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return false;
        u = u << 6 | (t & 0x3F);
      }
      if (u < (n == 3 ? 0x800u : 0x80u) || (u >= 0xD800 && u < 0xE000)) return false;
      chars += u;
      i += n;
    }
  }
  return true;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The characters of a JavaScript string, or false when it is not safe.
bool read_js(std::string_view s, std::u32string& chars) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  s = s.substr(1, s.size() - 2);
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '\\') {
      if (s.compare(i, 2, "\\u") != 0 || i + 6 > s.size()) return false;
      char32_t u = 0;
      for (size_t k = 2; k < 6; ++k) {
        int d = hex_digit(s[i + k]);
        if (d < 0) return false;
        u = u << 4 | char32_t(d);
      }
      chars += u;
      i += 6;
    } else if (c < 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>') {
      return false;
    } else {
      chars += char32_t(c);
      ++i;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text = fuzz::as_text(data, size);
  std::u32string shown;
  for (char c : text) shown += lst2html::cp437_char(static_cast<unsigned char>(c));

  std::string html = "prefix ";
  lst2html::append_html(html, text);
  std::u32string chars;
  fuzz::expect(html.compare(0, 7, "prefix ") == 0, "append_html keeps what was there");
  fuzz::expect(read_html(std::string_view(html).substr(7), chars), "HTML text is safe");
  fuzz::expect(chars == shown, "HTML text reads back as the characters of the input");

  std::string js;
  lst2html::append_js_string(js, text);
  std::u32string js_chars;
  fuzz::expect(read_js(js, js_chars), "a JavaScript string is safe");
  fuzz::expect(js_chars == shown, "a JavaScript string reads back as the characters of the input");
  return 0;
}
