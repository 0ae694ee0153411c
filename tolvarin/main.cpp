// TOLVARIN: the interrupt list to Windows 3.1 help sources.
#include <iostream>
#include <string>
#include <vector>

#include "tolvarin/run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = tolvarin::RunTolvarin(args, std::cout);
  std::cout.flush();
  return status;
}
