// One whole TOLVARIN run, from the banner to the elapsed-time line.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tolvarin {

struct RunDirs {
  std::string CurDir;   // empty: the process's current directory
  std::string ProgDir;  // empty: the directory of the running executable
  bool terminal = false;  // the console is a terminal
  bool answers_from_terminal = false;  // standard input is one: it echoes the line ends
};

// Returns the exit status: 0, 1 for an option error or a fault in the list, 2 for an
// unexpected read or write failure.
int RunTolvarin(const std::vector<std::string>& args, std::ostream& console,
                const RunDirs& dirs = RunDirs());

void PrintBanner(std::ostream& out);
void PrintHelp(std::ostream& out);
// (ticks x 10 + 91) / 182 for a PC timer of 18.2 ticks a second.
long ElapsedSeconds(long milliseconds);

}  // namespace tolvarin
