// The two questions every program of the suite answers before it does
// anything else: "--help" and "--version", each as the only argument.
#pragma once

namespace platform {

struct ProgramInfo {
  const char* name;              // as it is typed: "skevor"
  const char* designed_version;  // "1.4"; null for a program with none of its own
  const char* usage;             // the --help text, lines ended by "\n"
};

// The suite's own version, the same for every program.
const char* suite_version();

// When `argv` is exactly NAME "--help" or NAME "--version", writes the answer
// to standard output, sets `*status` (0, or 1 when the write failed) and
// returns true; otherwise returns false and touches nothing.
bool answer_help_or_version(int argc, char** argv, const ProgramInfo& info, int* status);

}  // namespace platform
