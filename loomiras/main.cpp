// LOOMIRAS: the full-screen viewer of the interrupt list. No arguments; the
// LOOMIRAS environment variable names the list directory.
#include <cstdio>
#include <memory>
#include <string>

#include "loomiras/app.h"
#include "loomiras/screen/files.h"
#include "loomiras/screen/terminal.h"

int main() {
  std::string error;
  if (!loomiras::terminal_open(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto viewer = std::make_unique<loomiras::Viewer>();
  loomiras::connect_terminal(viewer->ui);
  viewer->environment = loomiras::environment_block();
  viewer->current_directory = loomiras::current_directory();
  int code = loomiras::run_loomiras(*viewer);
  loomiras::terminal_close();
  return code;
}
