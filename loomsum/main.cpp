// loomsum: the summary INTERRUP.SUM for the viewer, from the list's volumes.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "loomsum/loomsum.h"
#include "platform/cleanup.h"
#include "platform/std_streams.h"

int main(int argc, char** argv) {
  int status = 0;
  if (platform::answer_help_or_version(argc, argv, loomsum::kInfo, &status)) return status;
  // A closed pipe is a failed write like any other.
  std::signal(SIGPIPE, SIG_IGN);
  platform::hold_closed_standard_streams();
  platform::install_signal_cleanup(1);
  loomsum::Options options;
  std::string error;
  if (!loomsum::parse_arguments(std::vector<std::string>(argv + 1, argv + argc), &options, &error)) {
    std::fprintf(stderr, "loomsum: %s\nUsage: loomsum [-o FILE|-] [DIR]  (loomsum --help tells more)\n",
                 error.c_str());
    return 1;
  }
  return loomsum::run(options, stderr);
}
