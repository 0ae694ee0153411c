/*
 * Answers --help and --version from a program's ProgramInfo, and turns a failed write into status
 * 1 and a message on standard error.
 */
#include "platform/program_info.h"

#include <cstdio>
#include <cstring>

#ifndef SUITE_VERSION
// Used when the build defines no version.
#define SUITE_VERSION "0"
#endif

namespace platform {

const char* suite_version() { return SUITE_VERSION; }

bool answer_help_or_version(int argc, char** argv, const ProgramInfo& info, int* status) {
  if (argc != 2) return false;
  bool help = std::strcmp(argv[1], "--help") == 0;
  bool version = std::strcmp(argv[1], "--version") == 0;
  if (!help && !version) return false;
  if (help) {
    std::fputs(info.usage, stdout);
  } else if (info.designed_version) {
    std::printf("%s %s (interrupt list tools %s)\n", info.name, info.designed_version,
                suite_version());
  } else {
    std::printf("%s (interrupt list tools %s)\n", info.name, suite_version());
  }
  bool failed = std::ferror(stdout) != 0;
  // fflush comes first in the || so that it runs in any case: short text may sit in the buffer and
  // fail only here.
  failed = std::fflush(stdout) != 0 || failed;
  if (failed) std::fprintf(stderr, "%s: cannot write to standard output\n", info.name);
  *status = failed ? 1 : 0;
  return true;
}

}  // namespace platform
