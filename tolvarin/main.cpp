// TOLVARIN: the interrupt list to Windows 3.1 help sources.
#include <iostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "tolvarin/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  tolvarin::RunDirs dirs;
  dirs.terminal = platform::stdout_is_terminal();
  int status = tolvarin::RunTolvarin(args, std::cout, dirs);
  std::cout.flush();
  return status;
}
