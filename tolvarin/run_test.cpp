/*
 * Runs a tiny list through a whole conversion to check the progress display, and checks the
 * rounding of the elapsed time.
 */
#include "tolvarin/run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "tests/support/temp_dir.h"

using namespace tolvarin;
using testing_support::TempDir;

TEST(RunTolvarin, ProgressOverwritesItselfOnATerminalOnly) {
  for (bool terminal : {true, false}) {
    TempDir d;
    mkdir(d.file("out").c_str(), 0755);
    d.write("INTERRUP.A", "t\r\nt\r\n--------D-2130---\r\nINT 21 - A\r\n--------D-2F30---\r\nINT 2F - B\r\n");
    RunDirs dirs;
    dirs.CurDir = d.path();
    dirs.ProgDir = d.file("none");
    dirs.terminal = terminal;
    std::ostringstream console;
    ASSERT_EQ(RunTolvarin({d.path(), d.file("out")}, console, dirs), 0) << console.str();
    // The two divider lines for 21 and 2F each give one progress entry; the character after it is
    // CR on a terminal and a line feed otherwise.
    std::string progress = terminal ? "\r21\r2F\r" : "\n21\n2F\n";
    EXPECT_NE(console.str().find("interrup.a\n" + progress), std::string::npos)
        << console.str();
  }
}

TEST(RunTolvarin, ElapsedSecondsRoundLikeTheTimerTicks) {
  const std::pair<long, long> cases[] = {{0, 0}, {400, 0}, {600, 1}, {1000, 1}, {1500, 1}, {1600, 2}, {61000, 61}};
  for (const auto& c : cases) EXPECT_EQ(ElapsedSeconds(c.first), c.second) << c.first;
}
