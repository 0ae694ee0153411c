// LOOMIRAS: the full-screen viewer of the interrupt list. No arguments; the
// LOOMIRAS environment variable names the list directory.
#include <cstdio>
#include <memory>
#include <string>

#include "loomiras/app.h"
#include "loomiras/screen/files.h"
#include "screen/terminal.h"

int main() {
  std::string error;
  if (!textmode::terminal_open("loomiras", 0, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto viewer = std::make_unique<loomiras::Viewer>();
  textmode::connect_terminal(viewer->ui);
  viewer->environment = loomiras::environment_block();
  viewer->current_directory = loomiras::current_directory();
  int code = loomiras::run_loomiras(*viewer);
  textmode::terminal_close();
  return code;
}
