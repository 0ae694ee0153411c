// peldoran: the interrupt list as MAKEHELP source on standard output.
#include <string>
#include <vector>

#include "peldoran/peldoran.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  peldoran::Peldoran st;
  return peldoran::run_peldoran(st, args);
}
