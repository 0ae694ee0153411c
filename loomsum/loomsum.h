// loomsum: writes INTERRUP.SUM, the one-line-per-entry menu of the viewer,
// from the volumes INTERRUP.A, INTERRUP.B, ... of a list directory. The
// volumes are read twice, line by line (the heading counts the entries),
// and the summary goes to a temporary file that replaces the target only
// once it is complete.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/program_info.h"

namespace loomsum {

extern const platform::ProgramInfo kInfo;

struct Options {
  std::string dir;     // the list directory; empty: the current one
  std::string output;  // empty: INTERRUP.SUM in the list directory; "-": standard output
};

// Reads the arguments after the program name; false with `*error` set.
bool parse_arguments(const std::vector<std::string>& args, Options* options, std::string* error);

// The five heading lines.
std::vector<std::string> heading(char first_volume, char last_volume, unsigned long entries);

// One whole run; messages go to `messages`. Returns the exit code: 0, or 1
// with nothing written.
int run(const Options& options, std::FILE* messages);

}  // namespace loomsum
