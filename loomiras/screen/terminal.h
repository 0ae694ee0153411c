// The ncurses backend: shows the cell model on the terminal (code page 437
// as Unicode on UTF-8 terminals, ASCII stand-ins elsewhere; colour pairs
// for attribute bytes, or the monochrome palette) and turns the terminal's
// keys into the viewer's key codes.
#pragma once

#include <string>

#include "loomiras/screen/ui.h"

namespace loomiras {

// Needs standard input and output on a terminal of at least 80 x 25.
// False with a message when the terminal cannot be used.
bool terminal_open(std::string* error);
// Hooks the terminal into the screen layer and picks the palette.
void connect_terminal(Ui& ui);
void terminal_close();

// The character a cell shows: UTF-8 text, or an ASCII stand-in.
std::string cp437_glyph(uint8_t ch, bool utf8);
// A terminal key (an ncurses code) as a key code; kNoKey for keys that
// have none.
int map_terminal_key(int ch);

}  // namespace loomiras
