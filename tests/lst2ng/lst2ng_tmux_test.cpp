// The same run typed on a real terminal: tmux runs lst2ng at 80 x 25 with
// a fixed TERM, keys go in with send-keys, the screen comes back with
// capture-pane.
#include <gtest/gtest.h>

#include "tests/lst2ng/fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::TempDir;
using namespace lst2ng_fixture;

bool have_tmux() { return testing_support::TmuxPane::available(); }

// lst2ng in the fixture directory in an 80 x 25 pane.
struct Terminal : testing_support::TmuxPane {
  explicit Terminal(const TempDir& dir) { start(dir.path(), "'" + testing_support::bin_dir() + "/lst2ng'"); }
  bool restored() {
    std::string modes = stty();
    for (const char* mode : {" icanon", " echo ", " ixon", " icrnl"}) {
      if (modes.find(mode) == std::string::npos) return false;
    }
    return true;
  }
};

TEST(Lst2ngTmux, TheWholeRunTypedOnATerminal) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  WriteSource(dir, "src");
  mkdir(dir.file("out").c_str(), 0777);
  Terminal t(dir);
  ASSERT_TRUE(t.wait_for("Do you want to continue  (Y)es (N)o  ?"));
  EXPECT_EQ(t.line(1), "Quistvar's Text Format to .NG Format       Version  1.10");
  EXPECT_EQ(t.line(24), "Do you want to continue  (Y)es (N)o  ?");

  t.keys("y");
  ASSERT_TRUE(t.wait_for("are to be found."));
  EXPECT_EQ(t.line(1), "Specify the directory where this program and the original text files");
  // The editor's keys as the terminal sends them: "srczz", Backspace,
  // Left, Del leave "src"; Home and End move without a change.
  t.type("srczz");
  t.keys("BSpace Left DC Home End");
  ASSERT_TRUE(t.wait_for("\nsrc\n"));
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Specify the output directory"));
  EXPECT_EQ(t.line(4), "src");
  EXPECT_EQ(t.line(7), "Specify the output directory for the new text files which need compiling.");
  t.type("out");
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("U. User defined style"));
  EXPECT_EQ(t.line(1), "Select a style for the headings:");
  t.keys("x 3");  // other keys are ignored
  ASSERT_TRUE(t.wait_for("Press any key to start the process or [Esc] to quit to DOS."));
  EXPECT_EQ(t.line(5), "Press any key to start the process or [Esc] to quit to DOS.");
  t.keys("Space");
  EXPECT_EQ(t.wait_exit(), "EXIT=0\n");
  EXPECT_TRUE(t.restored()) << t.stty();
  EXPECT_EQ(t.line(1), "Complete.");
  EXPECT_EQ(t.line(3), "Now, go to the output directory and type CQV to compile the database.");
  ExpectTheGuide(dir);
}

TEST(Lst2ngTmux, EscQuitsAndAnInterruptRestoresTheTerminal) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  {
    TempDir dir;
    WriteSource(dir, "src");
    Terminal t(dir);
    ASSERT_TRUE(t.wait_for("(Y)es (N)o  ?"));
    t.keys("Escape");
    EXPECT_EQ(t.wait_exit(), "EXIT=0\n");
    EXPECT_TRUE(t.restored()) << t.stty();
  }
  TempDir dir;
  WriteSource(dir, "src");
  Terminal t(dir);
  ASSERT_TRUE(t.wait_for("(Y)es (N)o  ?"));
  t.keys("Y");
  ASSERT_TRUE(t.wait_for("are to be found."));
  t.keys("C-c");
  EXPECT_EQ(t.wait_exit(), "EXIT=1\n");
  EXPECT_TRUE(t.restored()) << t.stty();
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"src"}));
}

}  // namespace
