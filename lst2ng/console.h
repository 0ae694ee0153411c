// The text screen of the set-up dialogue and the progress line: on a
// terminal it clears the screen and places the cursor with ANSI sequences;
// otherwise it writes plain lines. Keys come from the terminal in raw mode,
// from the bytes of a pipe or file, or from a test's script.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lst2ng {

// A key: its character code, or kExtended plus the PC scan code of a key
// that has none. kEndOfInput when no key will ever come.
enum Key : int {
  kEndOfInput = -1,
  kBackspace = 0x08,
  kEnter = 0x0D,
  kCtrlQ = 0x11,
  kCtrlY = 0x19,
  kEsc = 0x1B,
  kExtended = 0x100,
  kHome = kExtended + 0x47,
  kUp = kExtended + 0x48,
  kPgUp = kExtended + 0x49,
  kLeft = kExtended + 0x4B,
  kRight = kExtended + 0x4D,
  kEnd = kExtended + 0x4F,
  kDown = kExtended + 0x50,
  kPgDn = kExtended + 0x51,
  kIns = kExtended + 0x52,
  kDel = kExtended + 0x53,
};

struct Console {
  bool screen = false;  // a terminal: clear the screen and move the cursor
  int column = 1;       // where the cursor stands on its line (from 1)
  std::string pending;  // text not yet handed on
  int out_fd = -1;      // where Flush sends `pending`; -1 keeps it (tests)
  bool write_failed = false;
  std::function<int()> next_key;
};

void Write(Console& con, std::string_view text);
void WriteLine(Console& con, std::string_view text = {});
// Plain output ends the current line instead.
void ClearScreen(Console& con);
// Cursor placement on the current line; nothing in plain output.
void MoveToColumn(Console& con, int col);
void MoveToLineAbove(Console& con);
void Flush(Console& con);
// Ends the current line when the cursor is not at its start.
void EndLine(Console& con);
// Flushes what is shown, then waits for a key.
int ReadKey(Console& con);

// The console of the running program: standard output, and keys from
// standard input (raw mode on a terminal, restored on every way out).
Console& ProgramConsole();
void RestoreTerminal();

// Decoders of key bytes, for the two kinds of standard input. `next(ms)`
// gives the next byte, or -1 when none comes within `ms` (-1: wait for
// ever) or the input has ended.
class TerminalKeys {
 public:
  // Escape sequences of the common terminals; a lone Esc is Esc.
  int Read(const std::function<int(int)>& next);

 private:
  int held_ = -1;  // a byte read after Esc that began no sequence
};

class ByteKeys {
 public:
  // CR, LF or a CR LF pair is Enter, 1Bh Esc, 00h and a scan code an
  // extended key (as DOS hands them on).
  int Read(const std::function<int(int)>& next);

 private:
  bool after_cr_ = false;
};

}  // namespace lst2ng
