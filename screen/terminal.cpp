/*
 * Shows the cell model through ncurses and reads keys from it, with the state kept in one global
 * Terminal. terminal_open has to succeed first: it starts curses, finds out about colour and UTF-8
 * and registers the signal cleanup. connect_terminal then gives the display its callbacks.
 * Presenting a screen sends the cells that differ from the copy shown last, and a change of size
 * makes that copy invalid. Reading keys also counts waits that fail too early, and a long run of
 * them is taken as a lost terminal.
 */
#include "screen/terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <map>

#include <curses.h>

#include "platform/cleanup.h"
#include "platform/cp437.h"

namespace textmode {

namespace {


// Printable ASCII stays as it is. Codes without a case become a question mark from 0x80 up and a
// blank below, so a cell still takes exactly one column.
char ascii_stand_in(uint8_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return char(ch);
  switch (ch) {
    case 0x1E: case 0x18: return '^';
    case 0x1F: case 0x19: return 'v';
    case 0x10: case 0x1A: return '>';
    case 0x11: case 0x1B: return '<';
    case 0xB3: case 0xBA: return '|';
    case 0xC4: return '-';
    case 0xCD: return '=';
    case 0xDA: case 0xBF: case 0xC0: case 0xD9: case 0xC9: case 0xBB: case 0xC8: case 0xBC:
    case 0xC3: case 0xB4: case 0xCC: case 0xB9: case 0xC5: case 0xCE: case 0xC2: case 0xC1:
    case 0xCB: case 0xCA:
      return '+';
    case 0xB0: case 0xB1: case 0xB2: case 0xDB: return '#';
    case 0x00: case 0xFF: return ' ';
    default: return ch >= 0x80 ? '?' : ' ';
  }
}

struct Terminal {
  bool open = false;
  bool utf8 = false;
  bool colour = false;
  bool bright = false;  // 16 colours: bright foregrounds without bold
  // What the terminal is taken to show; it means something only while shown_valid is set.
  Screen shown;
  bool shown_valid = false;
  // Colour pairs made so far, by attribute byte. Numbers start at 1 because curses keeps pair 0
  // for the default colours.
  std::map<uint8_t, short> pairs;
  short next_pair = 1;
  // Length of the current run of waits that ended early without a key.
  int quick_errors = 0;
  std::string program;  // "loomiras", for messages
};
Terminal g_term;

// A terminal that answers at once with nothing this often in a row is gone.
constexpr int kGoneAfter = 100;
// The comparison is strict, so it takes 101 such waits in a row.
bool terminal_gone() { return g_term.quick_errors > kGoneAfter; }

std::string too_small(int cols, int rows) {
  std::string upper = g_term.program;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return g_term.program + ": the terminal is " + std::to_string(cols) + " x " +
         std::to_string(rows) + "; " + upper + " needs at least 80 x 25";
}

void restore_on_signal() {
  // The check keeps a signal that comes after terminal_close from calling endwin a second time.
  if (g_term.open) endwin();
}

// Bits 0 to 2 of the byte are the foreground, bit 3 makes it bright and bits 4 to 6 are the
// background. 0x1F is bright white on blue: foreground 15 with 16 colours, else white with bold.
attr_t curses_attr(uint8_t a, short* pair) {
  *pair = 0;
  // Without colour, a background other than black shows as reverse and a bright foreground as
  // bold, so 0x1F gets both and 0x07 neither.
  if (!g_term.colour) {
    attr_t out = A_NORMAL;
    if ((a & 0x70) != 0) out |= A_REVERSE;
    if ((a & 0x08) != 0) out |= A_BOLD;
    return out;
  }
  // Indexed by PC colour number. The two systems swap red and blue: blue is 1 on the PC and 4 in
  // curses.
  static const short pc_to_curses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                        COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  attr_t out = A_NORMAL;
  // Pairs are made on first use and kept. Once COLOR_PAIRS is reached, a new attribute byte stays
  // on pair 0 and shows in the default colours.
  auto it = g_term.pairs.find(a);
  if (it != g_term.pairs.end()) {
    *pair = it->second;
  } else if (g_term.next_pair < COLOR_PAIRS) {
    short fg = pc_to_curses[a & 7];
    if ((a & 8) && g_term.bright) fg = short(fg + 8);
    short bg = pc_to_curses[(a >> 4) & 7];
    init_pair(g_term.next_pair, fg, bg);
    *pair = g_term.next_pair;
    g_term.pairs[a] = g_term.next_pair++;
  }
  if ((a & 8) && !g_term.bright) out |= A_BOLD;
  return out;
}

// One wait for a terminal key; ERR when none came. Counts the waits that
// end at once with nothing, which is how a terminal that is gone answers.
int wait_terminal_key(int timeout_ms) {
  timeout(timeout_ms);
  auto started = std::chrono::steady_clock::now();
  int ch = getch();
  if (ch == ERR) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - started)
                  .count();
    // Early means less than half the time asked for: with 250 ms, an error after 124 ms counts and
    // one after 125 ms clears the count. A timeout of 0 or less cannot count, since ms is not
    // negative.
    if (ms * 2 < timeout_ms) ++g_term.quick_errors;
    else g_term.quick_errors = 0;
  } else {
    g_term.quick_errors = 0;
  }
  return ch;
}

// ncurses notices a new size only while it waits for a key; long work that
// reads no keys learns of it here.
void follow_resize() {
  winsize ws;
  std::memset(&ws, 0, sizeof ws);
  // A failed call or a zero size says nothing about the terminal, so the size known to curses
  // stays.
  if (ioctl(1, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
  if (is_term_resized(ws.ws_row, ws.ws_col)) {
    resizeterm(ws.ws_row, ws.ws_col);
    g_term.shown_valid = false;
  }
}

bool size_fits() { return COLS >= kCols && LINES >= kRows; }

// Says that the terminal is too small and waits until it fits again. Keys
// typed meanwhile are dropped: the screen they would act on cannot be seen.
void wait_until_size_fits() {
  // A lost terminal ends the loop as well, so the size may still not fit afterwards; present tests
  // it again for that reason.
  while (!size_fits() && !terminal_gone()) {
    erase();
    attr_set(A_NORMAL, 0, nullptr);
    mvaddnstr(0, 0, too_small(COLS, LINES).c_str(), COLS);
    curs_set(0);
    refresh();
    // The limit makes the loop look at the size four times a second even when no key arrives.
    wait_terminal_key(250);
    follow_resize();
  }
  // The message has overwritten the picture, so the next comparison with the shown copy must not
  // skip cells.
  g_term.shown_valid = false;
  clear();
}

void present(const Screen& s) {
  follow_resize();
  if (!size_fits()) wait_until_size_fits();
  if (!size_fits()) return;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const Cell& cell = s.at(r, c);
      if (g_term.shown_valid && g_term.shown.at(r, c) == cell) continue;
      short pair;
      attr_t a = curses_attr(cell.attr, &pair);
      std::string glyph = cp437_glyph(cell.ch, g_term.utf8);
      if (g_term.utf8) {
        wchar_t w[2] = {wchar_t(platform::cp437_unicode(cell.ch)), 0};
        // These two codes show as blanks, the same choice cp437_glyph makes.
        if (cell.ch == 0xFF || cell.ch == 0) w[0] = L' ';
        cchar_t cc;
        setcchar(&cc, w, a, pair, nullptr);
        // Cells count from 1, curses positions from 0.
        mvadd_wch(r - 1, c - 1, &cc);
      } else {
        attr_set(a, pair, nullptr);
        mvaddch(r - 1, c - 1, chtype(uint8_t(glyph[0])));
      }
    }
  }
  g_term.shown = s;
  g_term.shown_valid = true;
  // Writing cells moves the curses cursor, so it is placed after the last of them and before
  // refresh.
  if (s.cursor_visible()) {
    curs_set(s.cursor_shape == CursorShape::underline ? 1 : 2);
    move(s.cursor_row - 1, s.cursor_col - 1);
  } else {
    curs_set(0);
  }
  refresh();
}

int read_terminal_key(int timeout_ms) {
  int ch = wait_terminal_key(timeout_ms);
  if (ch == ERR) {
    // A terminal that is gone ends the run instead of spinning.
    return terminal_gone() ? int(kCtrlC) : int(kNoKey);
  }
  // A resize is reported as no key; the cleared screen is filled again by the next present.
  if (ch == KEY_RESIZE) {
    g_term.shown_valid = false;
    clear();
    return kNoKey;
  }
  return map_terminal_key(ch);
}

void discard_terminal_keys() { flushinp(); }

// Ctrl-C raises SIGINT while on (cbreak mode), else it is a key (raw mode).
void set_interrupt_key(bool on) {
  if (!g_term.open) return;
  if (on) {
    // noraw also brings line buffering back, so cbreak has to follow for keys to arrive one by
    // one.
    noraw();
    cbreak();
  } else {
    raw();
  }
}

// Ctrl-Enter has no ncurses key: most terminals send it as Enter, some as
// one of the sequences below.
constexpr int kCursesCtrlEnter = KEY_MAX + 1;

// Escape sequences that terminals send besides their terminfo entries.
void define_extra_keys() {
  struct Seq {
    const char* seq;
    int key;
  };
  static const Seq seqs[] = {
      {"\033[1~", KEY_HOME},  {"\033[7~", KEY_HOME},  {"\033[H", KEY_HOME},  {"\033OH", KEY_HOME},
      {"\033[4~", KEY_END},   {"\033[8~", KEY_END},   {"\033[F", KEY_END},   {"\033OF", KEY_END},
      {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE}, {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},
      {"\033[A", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT}, {"\033[D", KEY_LEFT},
      {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},   {"\033OC", KEY_RIGHT}, {"\033OD", KEY_LEFT},
      {"\033[Z", KEY_BTAB},   {"\033OP", KEY_F(1)},   {"\033OQ", KEY_F(2)},  {"\033OR", KEY_F(3)},
      {"\033[11~", KEY_F(1)}, {"\033[12~", KEY_F(2)}, {"\033[13~", KEY_F(3)}, {"\033[[A", KEY_F(1)},
      {"\033[[B", KEY_F(2)},  {"\033[[C", KEY_F(3)},  {"\033OM", KEY_ENTER},
      {"\033[27;5;13~", kCursesCtrlEnter}, {"\033[13;5u", kCursesCtrlEnter},
  };
  // define_key needs a running curses screen, so terminal_open calls this after newterm.
  for (const Seq& s : seqs) define_key(s.seq, s.key);
}
}  // namespace

std::string cp437_glyph(uint8_t ch, bool utf8_terminal) {
  // This branch gives exactly one character, which present relies on when it takes glyph[0].
  if (!utf8_terminal) return std::string(1, ascii_stand_in(ch));
  if (ch == 0x00 || ch == 0xFF) return " ";
  std::string s;
  platform::append_utf8(s, platform::cp437_unicode(ch));
  return s;
}

// Several codes may share one key: 0x7F, 0x08 and KEY_BACKSPACE are all Backspace. The function
// keys from F4 on are computed, so F9 gives 0x80 + 0x3E + 5 = 0xC3.
int map_terminal_key(int ch) {
  switch (ch) {
    case KEY_F(1): return kF1;
    case KEY_F(2): return kF2;
    case KEY_F(3): return kF3;
    case KEY_HOME: case KEY_A1: case KEY_FIND: return kHome;
    case KEY_END: case KEY_C1: case KEY_SELECT: return kEnd;
    case KEY_UP: return kUp;
    case KEY_DOWN: return kDown;
    case KEY_LEFT: return kLeft;
    case KEY_RIGHT: return kRight;
    case KEY_PPAGE: case KEY_A3: return kPgUp;
    case KEY_NPAGE: case KEY_C3: return kPgDn;
    case KEY_IC: return kIns;
    case KEY_DC: return kDel;
    case KEY_BTAB: return kShiftTab;
    case KEY_BACKSPACE: case 0x7F: case 0x08: return kBackspace;
    case KEY_ENTER: case '\r': case '\n': return kEnter;
    case kCursesCtrlEnter: return kCtrlEnter;
    case 0x1B: return kEsc;
    case 0x03: return kCtrlC;
    case '\t': return kTab;
    default:
      // F4-F10 (scan codes 3Eh-44h); F11 and F12 have no one-byte code.
      if (ch >= KEY_F(4) && ch <= KEY_F(10)) return 0x80 + 0x3E + (ch - KEY_F(4));
      // Plain ASCII passes unchanged. Bytes from 0x80 up must not, since they would collide with
      // the key codes: 0xC8 is Up.
      return ch >= 0x01 && ch <= 0x7E ? ch : kNoKey;
  }
}

bool terminal_open(const char* program, int signal_exit_code, std::string* error) {
  g_term.program = program;
  if (!isatty(0) || !isatty(1)) {
    *error = g_term.program + ": standard input and output must be a terminal";
    return false;
  }
  winsize ws;
  std::memset(&ws, 0, sizeof ws);
  // An unknown size passes here; COLS and LINES are checked once curses has started.
  if (ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && (ws.ws_col < kCols || ws.ws_row < kRows)) {
    *error = too_small(ws.ws_col, ws.ws_row);
    return false;
  }
  // Curses takes the character set from the locale, so this comes before newterm.
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  g_term.utf8 = codeset && std::strcmp(codeset, "UTF-8") == 0;
  // newterm returns null for a terminal type it cannot use, where initscr would end the program,
  // so the caller gets a message.
  if (!newterm(nullptr, stdout, stdin)) {
    const char* term = std::getenv("TERM");
    *error = g_term.program + ": cannot use the terminal type '" + (term ? term : "") + "'";
    return false;
  }
  if (COLS < kCols || LINES < kRows) {
    int cols = COLS, rows = LINES;
    endwin();
    *error = too_small(cols, rows);
    return false;
  }
  // Set before the cleanup is installed, because restore_on_signal does nothing while it is false.
  g_term.open = true;
  platform::install_signal_cleanup(signal_exit_code, restore_on_signal);
  // In raw mode Ctrl-C arrives as character 3 instead of raising a signal.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // Esc also begins the arrow key sequences, so curses waits 25 ms for more before it reports a
  // lone Esc.
  set_escdelay(25);
  define_extra_keys();
  if (has_colors()) {
    start_color();
    g_term.colour = true;
    g_term.bright = COLORS >= 16;
  }
  curs_set(0);
  return true;
}

void connect_terminal(Display& d) {
  d.mono = !g_term.colour;
  // The key callback keeps this address, so d must stay in place and outlive it. The palette is
  // read from g_term, so terminal_open has to come first.
  Display* display = &d;
  d.next_key = [display](int timeout_ms) {
    int k = read_terminal_key(timeout_ms);
    // Set in the same call that returns Ctrl-C for a lost terminal, so the caller can tell it from
    // a typed one.
    if (terminal_gone()) display->keys_ended = true;
    return k;
  };
  d.discard_keys = discard_terminal_keys;
  d.present = present;
  d.interrupt_key = set_interrupt_key;
}

void terminal_close() {
  if (!g_term.open) return;
  curs_set(1);
  endwin();
  // Makes a repeated close do nothing.
  g_term.open = false;
}

}  // namespace textmode
