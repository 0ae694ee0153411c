// A scratch directory holding a small list and the include files PELDORAN
// needs, and a way to run the program there.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/temp_dir.h"

namespace peldoran_test {

using testing_support::RunResult;
using testing_support::TempDir;

// Designed text with "\n" line ends, as written: CR LF.
inline std::string dos(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

inline std::string peldoran_bin() { return std::string("'") + PELDORAN_BIN + "'"; }

// Standard error without the banner (an empty line and the notice line).
inline std::string after_banner(const std::string& err) {
  size_t p = err.find('\n', 1);
  return p == std::string::npos ? err : err.substr(p + 1);
}

// A divider line: columns 9 and 11-22 given, filled with "-" to 45 columns.
inline std::string divider(std::string_view key, char category = '-') {
  std::string line = "--------";
  line += category;
  line += '-';
  line += key;
  line.resize(45, '-');
  return line + "\n";
}

struct Fixture {
  TempDir dir;

  Fixture() {
    dir.write("peldoran.ref", "References\r\n");
    dir.write("peldoran.re2", "Filter head\r\n");
    dir.write("interrup.1st", "Mail\r\n");
    dir.write("peldoran.gui", "Guide\r\n");
  }

  void write(const std::string& name, const std::string& text) const { dir.write(name, text); }

  // Runs peldoran with `args` (and shell redirections, if any) and checks
  // that no temporary file is left behind.
  RunResult run(const std::string& args) const {
    RunResult r = run_leaving_files(args);
    EXPECT_FALSE(dir.exists("topic.tmp")) << args;
    EXPECT_FALSE(dir.exists("subtopic.tmp")) << args;
    return r;
  }
  RunResult run_leaving_files(const std::string& args) const {
    // The file size limit keeps a runaway output from filling the disk.
    return testing_support::run_in(dir.path(),
                                   "{ ulimit -f 200000; " + peldoran_bin() + " " + args + "; }");
  }
};

inline const char kSmallList[] =
    "Header\r\n"
    "----------21---------------------------------\r\n"
    "INT 21 - DOS\r\n";

// The lines of `text` that begin with `prefix`.
inline std::vector<std::string> lines_starting(const std::string& text, std::string_view prefix) {
  std::vector<std::string> found;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    pos = end + 1;
  }
  return found;
}

}  // namespace peldoran_test
