// One run of lst2html: the command line, both passes over the list, the
// pages and files of the edition, the progress line and the summary.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lst2html {

extern const char kUsage[];

struct Options {
  std::string list_dir = ".";
  std::string out_dir = "html";
  bool show_unresolved = false;  // each reference left as text, on standard output
};

// Reads the arguments (without the program name). False, with `error` set,
// when they are not understood.
bool parse_args(const std::vector<std::string>& args, Options& opt, std::string& error);

// Builds the edition. `progress` says whether a progress line may be drawn
// on `err` (a terminal). Returns the exit code.
int run(const Options& opt, std::ostream& out, std::ostream& err, bool progress);

}  // namespace lst2html
