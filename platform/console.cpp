#include "platform/console.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

namespace {
// An answer ended by CR may be followed by the LF of a CR LF pair: that LF
// belongs to the same Enter and is skipped by the next read.
bool g_skip_lf = false;

int read_raw_byte() { return read_input_byte(); }

int read_byte() {
  int c = read_raw_byte();
  if (g_skip_lf) {
    g_skip_lf = false;
    if (c == '\n') c = read_raw_byte();
  }
  return c;
}

// The terminal settings to put back when a signal ends the program while a
// key is awaited in raw mode.
termios g_saved_tty;
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];

void restore_and_pass_on(int sig) {
  tcsetattr(0, TCSANOW, &g_saved_tty);
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    if (kSignals[i] != sig) continue;
    const struct sigaction& prev = g_previous[i];
    if (!(prev.sa_flags & SA_SIGINFO) && prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN) {
      prev.sa_handler(sig);
      return;
    }
    if (!(prev.sa_flags & SA_SIGINFO) && prev.sa_handler == SIG_IGN) return;
  }
  signal(sig, SIG_DFL);
  raise(sig);
}
}  // namespace

int read_input_byte(int timeout_ms) {
  if (timeout_ms >= 0) {
    pollfd p{0, POLLIN, 0};
    int r;
    while ((r = poll(&p, 1, timeout_ms)) < 0 && errno == EINTR) {
    }
    if (r <= 0) return -1;
  }
  unsigned char c;
  for (;;) {
    ssize_t n = ::read(0, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return -1;
  }
}

bool stdin_is_terminal() { return isatty(0) == 1; }
bool stdout_is_terminal() { return isatty(1) == 1; }

bool read_console_line(std::string& line) {
  line.clear();
  int c = read_byte();
  if (c < 0) return false;
  for (; c >= 0 && c != '\n'; c = read_byte()) {
    if (c == '\r') {
      g_skip_lf = true;
      break;
    }
    line.push_back(char(c));
  }
  return true;
}

int read_console_key() {
  bool raw = stdin_is_terminal() && tcgetattr(0, &g_saved_tty) == 0;
  if (raw) {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = restore_and_pass_on;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
      sigaction(kSignals[i], &sa, &g_previous[i]);
    termios t = g_saved_tty;
    t.c_lflag &= ~tcflag_t(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(0, TCSANOW, &t);
  }
  int c = read_byte();
  if (raw) {
    tcsetattr(0, TCSANOW, &g_saved_tty);
    for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
      sigaction(kSignals[i], &g_previous[i], nullptr);
  }
  return c == '\n' ? '\r' : c;
}

}  // namespace platform
