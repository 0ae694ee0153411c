// lsthelp [INPUT [OUTPUT]]: converts one interrupt list file into help
// source with SeeAlso links, asking for missing names in a full-screen form.
#include <csignal>
#include <cstdio>
#include <string>

#include "lsthelp/fullscreen/fullscreen_front_end.h"
#include "platform/program_info.h"
#include "screen/terminal.h"

namespace {
const platform::ProgramInfo kInfo = {
    "lsthelp", nullptr,
    "Usage: lsthelp [INPUT [OUTPUT]]\n"
    "Converts one interrupt list file into MAKEHELP source, every SeeAlso line a\n"
    "block of links. Names that are missing (or an input that does not exist) are\n"
    "asked for in a form. Needs a terminal of at least 80 x 25.\n"};
}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (platform::answer_help_or_version(argc, argv, kInfo, &status)) return status;
  // A closed pipe on the output is a failed write, reported as such.
  std::signal(SIGPIPE, SIG_IGN);
  std::string error;
  if (!textmode::terminal_open("lsthelp", 1, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  textmode::Display display;
  textmode::connect_terminal(display);
  lsthelp::HeldMessages messages;
  int code = lsthelp::RunFullScreen(display, argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "",
                                    messages.stream());
  textmode::terminal_close();
  messages.WriteTo(stdout);
  return code;
}
