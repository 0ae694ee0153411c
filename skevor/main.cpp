// SKEVOR: run in the directory of the interrupt list; writes its QuickHelp
// source to standard output. Arguments are ignored.
#include <csignal>

#include "platform/cleanup.h"
#include "platform/std_streams.h"
#include "skevor/skevor.h"

int main() {
  // A closed pipe is a failed write like any other, not a silent death that
  // would leave the temporary files behind.
  std::signal(SIGPIPE, SIG_IGN);
  platform::hold_closed_standard_streams();
  platform::install_signal_cleanup(1);
  skevor::Skevor s;
  return skevor::run(s, 1);
}
