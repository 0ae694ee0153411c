// TOLVARIN: the interrupt list to Windows 3.1 help sources.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/program_info.h"
#include "platform/std_streams.h"
#include "tolvarin/run.h"

namespace {
// The usage text is one string made of adjacent literals, so each new line needs its own \n.
// Nothing here ties the switches and defaults it lists to the code that reads them; a change there
// must be repeated by hand.
const platform::ProgramInfo kInfo{
    "tolvarin", "1.06",
    "Usage: tolvarin [SWITCHES] [SOURCE [DESTINATION]]\n"
    "Converts the interrupt list in the directory SOURCE (INTERRUP.LST, or the\n"
    "volumes INTERRUP.A, INTERRUP.B, ..., with the companion files) into the RTF\n"
    "files and the help project MERVAK.HPJ of a Windows 3.1 help file, written\n"
    "into DESTINATION, which must exist. Compile them with HC31.EXE MERVAK.HPJ.\n"
    "Directories not given are asked for (an empty answer is the current\n"
    "directory). The settings come from TOLVARIN.CFG in the current directory,\n"
    "else in the program's own; the switches override them.\n"
    "\n"
    "  -1          one-column main index links single entries directly\n"
    "  -2          second, full index (on; -2- turns a flag off)\n"
    "  -BEXPR      BUILD= expression of the help project\n"
    "  -C[VALUE]   COMPRESS= value (YES when empty)\n"
    "  -E          ERRORLOG=MERVAK.ERR in the help project\n"
    "  -FFILE      INTPRINT filter file: a partial compilation\n"
    "  -H          group headings in the full index (on)\n"
    "  -IN         main index of 1, 4, 8 or 16 columns\n"
    "  -Q          register keywords written 'AH = 30' (on) or 'AH=30'\n"
    "  -S          title-page topics scroll below the stamp (on)\n"
    "  ?           the program's own help text\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "Exit code 0 on success, 1 for an option error or a fault in the list, 2 for a\n"
    "failed read or write. Manual page, once installed: man tolvarin\n"};
}  // namespace

int main(int argc, char** argv) {
  int status;
  // Answered before anything else is set up, so asking for help or the version starts no
  // conversion. The status is filled in by this call and read here just when it returns true.
  if (platform::answer_help_or_version(argc, argv, kInfo, &status)) return status;
  // A closed pipe is a failed write like any other, reported as one.
  std::signal(SIGPIPE, SIG_IGN);
  // Else the first file opened could take the console's number.
  platform::hold_closed_standard_streams();
  // The program name is left out; RunTolvarin gets the switches and directories alone.
  std::vector<std::string> args(argv + 1, argv + argc);
  tolvarin::RunDirs dirs;
  // Output and input are tested separately, as either can be redirected without the other.
  dirs.terminal = platform::stdout_is_terminal();
  dirs.answers_from_terminal = platform::stdin_is_terminal();
  status = tolvarin::RunTolvarin(args, std::cout, dirs);
  // Messages still in the buffer go out before the status of the run becomes the exit code.
  std::cout.flush();
  return status;
}
