// Console input that works the same from a terminal, a pipe or a file:
// nothing ever waits on a closed standard input.
#pragma once

#include <string>

namespace platform {

// Reads one line from standard input without its end: CR, LF or a CR LF
// pair ends it. False at the end of the input with nothing read.
bool read_console_line(std::string& line);

// Reads one key without echo: on a terminal in raw mode, otherwise the next
// byte of the input. LF is reported as CR (Enter). -1 at the end of input.
// A signal that ends the program during the wait restores the terminal.
int read_console_key();

// One byte of standard input as it comes (no line-end handling), waiting
// at most `timeout_ms` for it (-1: as long as it takes). -1 when none came
// in time or the input has ended.
int read_input_byte(int timeout_ms = -1);

bool stdin_is_terminal();
bool stdout_is_terminal();

}  // namespace platform
