// SKEVOR: run in the directory of the interrupt list; writes its QuickHelp
// source to standard output. Arguments are ignored, but for --help and
// --version alone.
#include <csignal>

#include "platform/cleanup.h"
#include "platform/program_info.h"
#include "platform/std_streams.h"
#include "skevor/skevor.h"

namespace {
const platform::ProgramInfo kInfo{
    "skevor", "1.4",
    "Usage: skevor > OUTPUT\n"
    "Converts the interrupt list into QuickHelp source, written to standard output.\n"
    "\n"
    "Run it in the directory that holds the list: INTERRUP.LST, or the volumes\n"
    "INTERRUP.A, INTERRUP.B, ..., with the companion files MEMORY.LST, PORTS.LST,\n"
    "CMOS.LST, 86BUGS.LST, INTERRUP.PRI, GLOSSARY.LST and INTERRUP.1ST (names in\n"
    "any case; a missing companion is noted and skipped). While it runs it keeps\n"
    "its menus in topic.tmp and subtopic.tmp there, so the directory must be\n"
    "writable. Messages go to standard error.\n"
    "\n"
    "It takes no options; other arguments are ignored.\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit code 0 on success, 1 on an error. Manual page, once installed: man skevor\n"};
}  // namespace

int main(int argc, char** argv) {
  int status;
  if (platform::answer_help_or_version(argc, argv, kInfo, &status)) return status;
  // A closed pipe is a failed write like any other, not a silent death that
  // would leave the temporary files behind.
  std::signal(SIGPIPE, SIG_IGN);
  platform::hold_closed_standard_streams();
  platform::install_signal_cleanup(1);
  skevor::Skevor s;
  return skevor::run(s, 1);
}
