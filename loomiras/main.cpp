// LOOMIRAS: the full-screen viewer of the interrupt list. No arguments; the
// LOOMIRAS environment variable names the list directory.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "loomiras/app.h"
#include "loomiras/screen/terminal.h"

extern char** environ;

int main() {
  std::string error;
  if (!loomiras::terminal_open(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  auto viewer = std::make_unique<loomiras::Viewer>();
  loomiras::connect_terminal(viewer->ui);
  for (char** e = environ; e && *e; ++e) {
    viewer->environment += *e;
    viewer->environment += '\0';
  }
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) viewer->current_directory = cwd;
  int code = loomiras::run_loomiras(*viewer);
  loomiras::terminal_close();
  return code;
}
