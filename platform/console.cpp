#include "platform/console.h"

#include <cerrno>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {
int read_byte() {
  unsigned char c;
  for (;;) {
    ssize_t n = ::read(0, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return -1;
  }
}
}  // namespace

bool stdin_is_terminal() { return isatty(0) == 1; }
bool stdout_is_terminal() { return isatty(1) == 1; }

bool read_console_line(std::string& line) {
  line.clear();
  int c = read_byte();
  if (c < 0) return false;
  for (; c >= 0 && c != '\n'; c = read_byte())
    if (c != '\r') line.push_back(char(c));
  return true;
}

int read_console_key() {
  termios saved;
  bool raw = stdin_is_terminal() && tcgetattr(0, &saved) == 0;
  if (raw) {
    termios t = saved;
    t.c_lflag &= ~tcflag_t(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(0, TCSANOW, &t);
  }
  int c = read_byte();
  if (raw) tcsetattr(0, TCSANOW, &saved);
  return c == '\n' ? '\r' : c;
}

}  // namespace platform
