// The ncurses backend of the full-screen programs: shows the cell model on
// the terminal (code page 437 as Unicode on UTF-8 terminals, ASCII stand-ins
// elsewhere; colour pairs for attribute bytes, or the monochrome palette),
// turns the terminal's keys into key codes, and follows changes of its size.
#pragma once

#include <string>

#include "screen/display.h"

namespace textmode {

// Needs standard input and output on a terminal of at least 80 x 25.
// False with a message that names `program` ("loomiras") when the terminal
// cannot be used. From then on an interrupt or termination signal restores
// the terminal and ends the program with `signal_exit_code`.
bool terminal_open(const char* program, int signal_exit_code, std::string* error);
// Hooks the terminal into the screen layer and picks the palette. While the
// terminal is smaller than 80 x 25, presenting the screen says so and waits
// until it fits; a change of size redraws the whole screen.
void connect_terminal(Display& d);
void terminal_close();

// The character a cell shows: UTF-8 text, or an ASCII stand-in.
std::string cp437_glyph(uint8_t ch, bool utf8);
// A terminal key (an ncurses code) as a key code; kNoKey for keys that
// have none.
int map_terminal_key(int ch);

}  // namespace textmode
