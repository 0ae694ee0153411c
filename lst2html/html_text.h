// List text (code page 437 bytes) made safe for the edition: UTF-8 HTML text
// with markup characters escaped, and ASCII JavaScript strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lst2html {

// The Unicode character a code page 437 byte shows on a PC screen. Tab stays
// a tab; other control bytes show their glyphs (NUL the symbol for null),
// since HTML allows no control characters.
uint32_t cp437_char(unsigned char byte);

// Appends `text` as UTF-8 HTML text (fit for attribute values too):
// & < > " escaped.
void append_html(std::string& out, std::string_view text);
std::string html(std::string_view text);

// Appends `text` as a double-quoted JavaScript string of ASCII characters.
void append_js_string(std::string& out, std::string_view text);

}  // namespace lst2html
