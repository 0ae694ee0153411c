// peldoran: the interrupt list as MAKEHELP source on standard output.
#include <string>
#include <vector>

#include "peldoran/peldoran.h"
#include "platform/program_info.h"

namespace {
// Used only for the options that answer_help_or_version handles; the help that run_peldoran shows
// for ArgsResult::help comes from help_text().
const platform::ProgramInfo kInfo{
    "peldoran", "1.10",
    "Usage: peldoran -nofilter > OUTPUT\n"
    "       peldoran -fFILTER > OUTPUT\n"
    "Converts the interrupt list into MAKEHELP source for the GUIDE and POPHELP\n"
    "engines, written to standard output: the whole list, or a partial\n"
    "transcription described by an INTPRINT filter file.\n"
    "\n"
    "It works in the current directory: it reads the list (INTERRUP.LST, or the\n"
    "volumes INTERRUP.A, INTERRUP.B, ...), the include files peldoran.ref,\n"
    "peldoran.gui and interrup.1st (with a filter file also peldoran.re2) and the\n"
    "optional configuration peldoran.cfg, and keeps its temporary files topic.tmp\n"
    "and subtopic.tmp there; samples of them are in the sources' examples/peldoran/.\n"
    "Messages go to standard error.\n"
    "\n"
    "  -nofilter   transcribe the whole list\n"
    "  -fFILE      a partial transcription, with the filter file FILE\n"
    "  -?          the program's own help text\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "Options may also begin with \"/\".\n"
    "\n"
    "Exit code 0 on success, 1 on an error. Manual page, once installed: man peldoran\n"};
}  // namespace

int main(int argc, char** argv) {
  int status;
  // Comes before the state is built, so these answers touch neither the list nor the temporary
  // files.
  if (platform::answer_help_or_version(argc, argv, kInfo, &status)) return status;
  // The program name is left out, as run_peldoran expects.
  std::vector<std::string> args(argv + 1, argv + argc);
  // The default directory "" leaves file names as they are, relative to the current directory, and
  // the constructor attaches the output to descriptor 1.
  peldoran::Peldoran st;
  // The result is the exit code: 0 for success or help, 1 for an error.
  return peldoran::run_peldoran(st, args);
}
