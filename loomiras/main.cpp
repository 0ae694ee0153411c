// LOOMIRAS: the full-screen viewer of the interrupt list. No arguments; the
// LOOMIRAS environment variable names the list directory.
#include <cstdio>
#include <memory>
#include <string>

#include "loomiras/app.h"
#include "loomiras/screen/files.h"
#include "platform/program_info.h"
#include "screen/terminal.h"

namespace {
const platform::ProgramInfo kInfo{
    "loomiras", "1.5",
    "Usage: LOOMIRAS=DIRECTORY loomiras\n"
    "A full-screen viewer of the interrupt list. It shows the summary INTERRUP.SUM\n"
    "(one line per entry, made by loomsum) as a menu; Enter loads the volume\n"
    "(INTERRUP.A, INTERRUP.B, ...) that holds the chosen entry and shows it. F2\n"
    "searches the text, F1 shows the keys, Esc goes back or ends.\n"
    "\n"
    "The list directory comes from the LOOMIRAS environment variable, else the\n"
    "current directory. It needs a terminal of at least 80 x 25 on standard input\n"
    "and output, and it never writes a file.\n"
    "\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit code 0, or 1 without a usable terminal. Manual page, once installed:\n"
    "man loomiras\n"};
}  // namespace

int main(int argc, char** argv) {
  int status;
  // Runs before the terminal is opened, so help and version work without a usable one. `status`
  // has a value to return only when the call answers true.
  if (platform::answer_help_or_version(argc, argv, kInfo, &status)) return status;
  std::string error;
  // A failure is printed on standard error and ends with code 1 before a Viewer exists, so there
  // is nothing to close.
  if (!textmode::terminal_open("loomiras", 0, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto viewer = std::make_unique<loomiras::Viewer>();
  textmode::connect_terminal(viewer->ui);
  // The list directory is chosen from these two values, so both must be set before run_loomiras is
  // called.
  viewer->environment = loomiras::environment_block();
  viewer->current_directory = loomiras::current_directory();
  int code = loomiras::run_loomiras(*viewer);
  // The code is kept in a variable so that the terminal is closed before main returns it.
  textmode::terminal_close();
  return code;
}
