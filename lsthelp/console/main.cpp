// lsthelpc [INPUT [OUTPUT]]: converts one interrupt list file into help
// source with SeeAlso links, asking at the console for missing names.
#include <csignal>

#include "lsthelp/console/console_front_end.h"
#include "platform/program_info.h"

namespace {
const platform::ProgramInfo kInfo{
    "lsthelpc", nullptr,
    "Usage: lsthelpc [INPUT [OUTPUT]]\n"
    "Converts one file of the interrupt list (INTERRUP.LST, or one volume such as\n"
    "INTERRUP.A) into MAKEHELP source in two passes, so that every \"SeeAlso:\"\n"
    "reference becomes a link to a numbered topic.\n"
    "\n"
    "Names not given are asked for at the console; an empty output name writes\n"
    "the converted text to standard output. Only divider lines with \"-\" in\n"
    "column 9 open entries (the list's older form); a list whose divider lines\n"
    "carry category letters gives few topics, with a note at the end. When it\n"
    "has finished it waits for a key (in scripts, give it </dev/null).\n"
    "\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit code 0 on success, 1 when the input ends before an input name is given,\n"
    "else the run-time error number of a failed file operation (2 file not found,\n"
    "3 path not found, 5 access denied, 100 read error, 101 write error).\n"
    "Manual page, once installed: man lsthelpc\n"};
}  // namespace

int main(int argc, char** argv) {
  int status;
  if (platform::answer_help_or_version(argc, argv, kInfo, &status)) return status;
  // A closed pipe on the output is a failed write, reported as such.
  std::signal(SIGPIPE, SIG_IGN);
  lsthelp::ConsoleFrontEnd front_end(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "");
  return lsthelp::RunConversion(front_end);
}
