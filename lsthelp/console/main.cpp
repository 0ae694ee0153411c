// lsthelpc [INPUT [OUTPUT]]: converts one interrupt list file into help
// source with SeeAlso links, asking at the console for missing names.
#include <csignal>

#include "lsthelp/console/console_front_end.h"

int main(int argc, char** argv) {
  // A closed pipe on the output is a failed write, reported as such.
  std::signal(SIGPIPE, SIG_IGN);
  lsthelp::ConsoleFrontEnd front_end(argc > 1 ? argv[1] : "", argc > 2 ? argv[2] : "");
  return lsthelp::RunConversion(front_end);
}
