// Code page 437, the PC's character set, as Unicode: what each byte shows
// on a PC text screen.
#pragma once

#include <string>

namespace platform {

// The character a byte shows on the screen, control-code glyphs included.
char16_t cp437_unicode(unsigned char byte);

// Appends `c` (below U+10000) to `out` in UTF-8.
void append_utf8(std::string& out, char32_t c);

}  // namespace platform
