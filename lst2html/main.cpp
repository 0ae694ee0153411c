// lst2html: the interrupt list as a static, linked, searchable HTML edition.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "lst2html/edition.h"
#include "platform/program_info.h"
#include "platform/std_streams.h"

int main(int argc, char** argv) {
  const platform::ProgramInfo info{"lst2html", nullptr, lst2html::kUsage};
  int status = 0;
  // A request for help or the version ends here with the status filled in, before any argument is
  // parsed.
  if (platform::answer_help_or_version(argc, argv, info, &status)) return status;
  // A write to a pipe whose reader has gone now returns an error instead of killing the process.
  std::signal(SIGPIPE, SIG_IGN);
  platform::hold_closed_standard_streams();
  std::vector<std::string> args(argv + 1, argv + argc);
  lst2html::Options opt;
  std::string error;
  if (!lst2html::parse_args(args, opt, error)) {
    std::cerr << "lst2html: " << error << "\nUsage: lst2html [-o OUTDIR] [--unresolved] [LISTDIR]"
              << " (lst2html --help tells more)\n";
    return 2;
  }
  // Descriptor 2 is standard error; run is told whether it is a terminal.
  return lst2html::run(opt, std::cout, std::cerr, isatty(2) != 0);
}
