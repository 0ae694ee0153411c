/*
 * Buffers console output while tracking the cursor column, and turns input bytes into key codes.
 * Text gathers in pending until it reaches the flush size or a key is read, so a prompt is visible
 * before the program waits. TerminalKeys decodes escape sequences and ByteKeys decodes redirected
 * input; ProgramConsole picks one by what stdin is. The terminal enters raw mode at the first key
 * read and is restored at exit or by the signal cleanup.
 */
#include "lst2ng/console.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/cleanup.h"
#include "platform/console.h"

namespace lst2ng {

namespace {
constexpr size_t kFlushAt = 1 << 15;

// A write may take only part of the text, so the loop goes on with the rest and retries after an
// interrupting signal.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n > 0) {
      text.remove_prefix(size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}
}  // namespace

void Write(Console& con, std::string_view text) {
  con.pending.append(text.data(), text.size());
  // Columns count from 1 and restart after the last line break: "ab\ncd" has end = 3 and gives
  // column 5 - 3 + 1 = 3. Escape sequences are appended to pending directly, since their bytes
  // would be counted here.
  size_t end = text.size();
  while (end > 0 && text[end - 1] != '\n' && text[end - 1] != '\r') --end;
  con.column = end == 0 ? con.column + int(text.size()) : int(text.size() - end) + 1;
  if (con.pending.size() >= kFlushAt) Flush(con);
}

void WriteLine(Console& con, std::string_view text) {
  Write(con, text);
  Write(con, "\n");
}

void ClearScreen(Console& con) {
  if (con.screen) {
    con.pending += "\x1b[H\x1b[2J";
    con.column = 1;
  } else {
    EndLine(con);
  }
}

void MoveToColumn(Console& con, int col) {
  if (!con.screen) return;
  con.pending += '\r';
  // Column 5 needs four steps right. Column 1 needs none, and terminals commonly take a count of 0
  // as 1.
  if (col > 1) con.pending += "\x1b[" + std::to_string(col - 1) + "C";
  con.column = col;
}

void MoveToLineAbove(Console& con) {
  if (!con.screen) return;
  con.pending += "\x1b[A\r";
  con.column = 1;
}

void EndLine(Console& con) {
  if (con.column != 1) Write(con, "\n");
}

void Flush(Console& con) {
  if (con.out_fd < 0 || con.pending.empty()) return;
  // After one failed write, later text is discarded, so pending does not grow.
  if (!con.write_failed && !WriteAll(con.out_fd, con.pending)) con.write_failed = true;
  con.pending.clear();
}

int ReadKey(Console& con) {
  Flush(con);
  return con.next_key ? con.next_key() : kEndOfInput;
}

int TerminalKeys::Read(const std::function<int(int)>& next) {
  for (;;) {
    int c = held_ >= 0 ? held_ : next(-1);
    held_ = -1;
    if (c < 0) return kEndOfInput;
    if (c == 0x7F) return kBackspace;
    if (c == '\n') return kEnter;
    if (c != kEsc) return c;
    // A sequence arrives in one piece; a lone Esc has nothing behind it.
    int intro = next(50);
    if (intro != '[' && intro != 'O') {
      // The byte after a lone Esc is a key of its own and is kept for the next call. A timeout
      // stores a negative value, which counts as nothing held.
      held_ = intro;
      return kEsc;
    }
    std::string params;
    int final_byte = next(50);
    while (final_byte >= 0x20 && final_byte < 0x40) {
      params.push_back(char(final_byte));
      final_byte = next(50);
    }
    if (final_byte < 0) return kEsc;
    // Only the first parameter is used, so a modifier is ignored: "1;5" before A is still kUp.
    std::string first = params.substr(0, params.find(';'));
    switch (final_byte) {
      case 'A': return kUp;
      case 'B': return kDown;
      case 'C': return kRight;
      case 'D': return kLeft;
      case 'H': return kHome;
      case 'F': return kEnd;
      case '~':
        if (first == "1" || first == "7") return kHome;
        if (first == "4" || first == "8") return kEnd;
        if (first == "2") return kIns;
        if (first == "3") return kDel;
        if (first == "5") return kPgUp;
        if (first == "6") return kPgDn;
        break;
      default:
        break;
    }
    // Keys the editor has no use for (function keys and the like) are dropped.
  }
}

int ByteKeys::Read(const std::function<int(int)>& next) {
  int c = next(-1);
  // Skips the LF of a CR LF pair on the call after the CR, so Enter is reported without waiting
  // for another byte.
  if (after_cr_ && c == '\n') c = next(-1);
  after_cr_ = c == '\r';
  if (c < 0) return kEndOfInput;
  if (c == '\r' || c == '\n') return kEnter;
  if (c == 0x7F) return kBackspace;
  // A zero byte announces an extended key, whose code is the next byte.
  if (c == 0) {
    int scan = next(-1);
    return scan < 0 ? kEndOfInput : kExtended + scan;
  }
  return c;
}

namespace {
termios g_saved_tty;
bool g_raw = false;

void RestoreOnSignal() {
  if (g_raw) tcsetattr(0, TCSANOW, &g_saved_tty);
}

// Raw input for the whole run: keys typed ahead must not be echoed by the
// terminal between two reads. Output processing stays as it is.
void EnterRawMode() {
  // Leaving early when already raw keeps the saved settings from being overwritten with raw ones.
  if (g_raw || tcgetattr(0, &g_saved_tty) != 0) return;
  termios t = g_saved_tty;
  t.c_lflag &= ~tcflag_t(ICANON | ECHO);
  // Without ICRNL, Enter arrives as CR; without IXON, Ctrl-S and Ctrl-Q arrive as keys.
  t.c_iflag &= ~tcflag_t(IXON | ICRNL | INLCR | IGNCR);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  if (tcsetattr(0, TCSANOW, &t) != 0) return;
  g_raw = true;
  platform::install_signal_cleanup(1, RestoreOnSignal);
  std::atexit(RestoreTerminal);
}

int ReadByte(int timeout_ms) { return platform::read_input_byte(timeout_ms); }
}  // namespace

void RestoreTerminal() {
  if (!g_raw) return;
  tcsetattr(0, TCSANOW, &g_saved_tty);
  g_raw = false;
}

Console& ProgramConsole() {
  static Console con;
  static bool ready = false;
  if (!ready) {
    ready = true;
    con.out_fd = 1;
    con.screen = platform::stdout_is_terminal();
    if (platform::stdin_is_terminal()) {
      static TerminalKeys keys;
      // The decoder is static because it carries state from one key to the next.
      con.next_key = [] {
        EnterRawMode();
        return keys.Read(ReadByte);
      };
    } else {
      static ByteKeys keys;
      con.next_key = [] { return keys.Read(ReadByte); };
    }
  }
  return con;
}

}  // namespace lst2ng
