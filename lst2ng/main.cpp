// LST2NG: asks for the list's directory, the output directory and a heading
// style, then writes the guide source files, the link script and the batch
// file. Takes no arguments besides --help and --version.
#include <csignal>

#include "lst2ng/console.h"
#include "lst2ng/run.h"
#include "platform/cleanup.h"
#include "platform/program_info.h"
#include "platform/std_streams.h"

int main(int argc, char** argv) {
  int status = 0;
  const platform::ProgramInfo info{"lst2ng", "1.10", lst2ng::kUsage};
  if (platform::answer_help_or_version(argc, argv, info, &status)) return status;
  // A closed pipe is a failed write like any other.
  std::signal(SIGPIPE, SIG_IGN);
  platform::hold_closed_standard_streams();
  platform::install_signal_cleanup(1);
  status = lst2ng::RunLst2ng(lst2ng::ProgramConsole());
  lst2ng::RestoreTerminal();
  return status;
}
