// lsthelp [INPUT [OUTPUT]]: converts one interrupt list file into help
// source with SeeAlso links, asking for missing names in a full-screen form.
#include <csignal>
#include <cstdio>
#include <string>

#include "lsthelp/fullscreen/fullscreen_front_end.h"
#include "platform/program_info.h"
#include "screen/terminal.h"

namespace {
// The exit codes above 1 in this text come from OpenErrorNumber and TransferErrorNumber in
// lsthelp/runtime_error, so a change to the numbers there has to be made here too.
const platform::ProgramInfo kInfo = {
    "lsthelp", nullptr,
    "Usage: lsthelp [INPUT [OUTPUT]]\n"
    "The full-screen edition of lsthelpc: converts one file of the interrupt list\n"
    "(INTERRUP.LST, or one volume such as INTERRUP.A) into MAKEHELP source in two\n"
    "passes, so that every \"SeeAlso:\" reference becomes a link to a numbered topic.\n"
    "\n"
    "When a name is missing, or the input does not exist, a form asks for both,\n"
    "with a file picker for the input. Each pass shows its progress in a window;\n"
    "the last one waits for a key. It needs a terminal of at least 80 x 25. Only\n"
    "divider lines with \"-\" in column 9 open entries (the list's older form).\n"
    "\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit code 0 on success, 1 without a usable terminal or file names, else the\n"
    "run-time error number of a failed file operation (2 file not found, 3 path\n"
    "not found, 5 access denied, 100 read error, 101 write error).\n"
    "Manual page, once installed: man lsthelp\n"};
}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  // Help and version are answered before the terminal is opened, so they also work where no
  // full-screen form could be shown.
  if (platform::answer_help_or_version(argc, argv, kInfo, &status)) return status;
  // A closed pipe on the output is a failed write, reported as such.
  std::signal(SIGPIPE, SIG_IGN);
  std::string error;
  // On failure no screen is up yet, so the reason can go straight to stderr and nothing has to be
  // closed.
  if (!textmode::terminal_open("lsthelp", 1, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  textmode::Display display;
  textmode::connect_terminal(display);
  lsthelp::HeldMessages messages;
  // A name not given on the command line is passed as an empty string: "lsthelp in.lst" passes
  // "in.lst" and "". Messages go to a held stream, as text printed during the run would land in
  // the middle of the form.
  int code = lsthelp::RunFullScreen(display, argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "",
                                    messages.stream());
  // The terminal must be closed before the held messages are written, so that they appear on the
  // ordinary screen and not in the full-screen one.
  textmode::terminal_close();
  messages.WriteTo(stdout);
  return code;
}
