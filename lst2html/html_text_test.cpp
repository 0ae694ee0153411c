/*
 * Holds html() and append_js_string() to fixed strings, and html() also to a plain byte-by-byte
 * model.
 */
#include "lst2html/html_text.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

using namespace lst2html;

// Expected characters are written out, so this also pins cp437_char(). The NUL case passes its
// length, as a bare literal would end at the NUL.
TEST(HtmlText, EscapesMarkupAndShowsCodePage437AsUnicode) {
  struct Case {
    std::string in, html;
  } cases[] = {
      {"<b> & \"x\" 'y'", "&lt;b&gt; &amp; &quot;x&quot; 'y'"},
      {"\tAH = 30h", "\tAH = 30h"},
      {"\xDA\xC4\xBF\xB3\xC0\xD9", "\u250C\u2500\u2510\u2502\u2514\u2518"},
      {"\x80\x82\xE1\xFF", "\u00C7\u00E9\u00DF\u00A0"},
      {std::string("\x00\x01\x1B\x7F", 4), "\u2400\u263A\u2190\u2302"},
  };
  for (const Case& c : cases) EXPECT_EQ(html(c.in), c.html) << c.in;
}

// Every byte at every place of a long text and of its short ends, against
// the text made byte by byte from the code page.
TEST(HtmlText, EveryByteAnywhereInALine) {
  // Uses cp437_char() itself, so it tests the copying and escaping, not the code points.
  auto by_hand = [](std::string_view text) {
    std::string h;
    for (char c : text) {
      switch (c) {
        case '&': h += "&amp;"; break;
        case '<': h += "&lt;"; break;
        case '>': h += "&gt;"; break;
        case '"': h += "&quot;"; break;
        default: platform::append_utf8(h, cp437_char(static_cast<unsigned char>(c)));
      }
    }
    return h;
  };
  std::string text;
  // With 0 to 18 "x" before each byte, plain runs fall on both sides of sixteen.
  for (int round = 0; round < 3; ++round)
    for (int b = 0; b < 256; ++b) text += std::string(size_t(b % 19), 'x') + char(b);
  EXPECT_EQ(html(text), by_hand(text));
  // Tails from empty to 40 bytes cover texts too short for one block.
  for (size_t n = 0; n <= 40; ++n) {
    std::string_view part = std::string_view(text).substr(text.size() - n);
    EXPECT_EQ(html(part), by_hand(part)) << n;
  }
}

TEST(HtmlText, JavaScriptStringsAreAsciiAndCannotCloseAScript) {
  std::string s;
  append_js_string(s, "a\"b\\c</script>\xB3\n");
  EXPECT_EQ(s, "\"a\\u0022b\\u005cc\\u003c/script\\u003e\\u2502\\u25d9\"");
}
