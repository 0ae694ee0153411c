// TOLVARIN: the interrupt list to Windows 3.1 help sources.
#include <iostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/std_streams.h"
#include "tolvarin/run.h"

int main(int argc, char** argv) {
  // Else the first file opened could take the console's number.
  platform::hold_closed_standard_streams();
  std::vector<std::string> args(argv + 1, argv + argc);
  tolvarin::RunDirs dirs;
  dirs.terminal = platform::stdout_is_terminal();
  int status = tolvarin::RunTolvarin(args, std::cout, dirs);
  std::cout.flush();
  return status;
}
