// The real program in a real terminal: tmux runs it detached at 80 x 25 on
// a fixture list, keys go in with send-keys, the screen comes back with
// capture-pane.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "loomiras/test_support.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace loomiras {
namespace {

const std::string kProgram = testing_support::bin_dir() + "/loomiras";

// Probes by switching the test process to C.UTF-8 and then sets plain "C", whatever the locale was
// before. Where the probe fails, the tests skip their checks for box and arrow characters.
bool have_utf8_locale() {
  bool ok = std::setlocale(LC_ALL, "C.UTF-8") != nullptr;
  std::setlocale(LC_ALL, "C");
  return ok;
}

bool have_tmux() { return testing_support::TmuxPane::available(); }

// loomiras on the fixture list in a fresh pane.
class Tmux : public testing_support::TmuxPane {
 public:
  // Only a reference is kept, so the directory must outlive the pane; each test declares its
  // TempDir first.
  explicit Tmux(const testing_support::TempDir& dir) : dir_(dir) {}
  // The command is one shell line: an assignment that points LOOMIRAS at the list, then the
  // program, both quoted so that a blank in a path does not split them.
  void start(int cols, int rows, const std::string& env = "") {
    TmuxPane::start(dir_.path(), "LOOMIRAS='" + dir_.path() + "' '" + kProgram + "'", cols, rows, env);
  }

 private:
  const testing_support::TempDir& dir_;
};

void write_fixture(const testing_support::TempDir& dir) {
  dir.write("INTERRUP.A", volume_a());
  dir.write("INTERRUP.B", volume_b());
  dir.write("INTERRUP.C", volume_c());
  dir.write("INTERRUP.SUM", summary());
}

// stty shows a mode that is off with a leading dash, so the blank before the name tells " icanon"
// from "-icanon". The blank after "echo" keeps longer names such as "echoe" from matching.
bool restored(const std::string& stty) {
  return stty.find(" icanon") != std::string::npos && stty.find(" echo ") != std::string::npos;
}

TEST(LoomirasTmux, StartEnterSearchHelpAndExit) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  testing_support::TempDir dir;
  write_fixture(dir);
  Tmux t(dir);
  t.start(80, 25);
  ASSERT_TRUE(t.wait_for("F1 for Help   F2 to Search   Esc to Exit"));
  std::string screen = t.capture();
  if (have_utf8_locale()) {
    EXPECT_NE(screen.find("┌──"), std::string::npos);
  }
  EXPECT_NE(screen.find("LOOMIRAS  1.5"), std::string::npos);
  EXPECT_NE(screen.find(dir.path() + "/INTERRUP.SUM"), std::string::npos);
  // Rows count from 1: row 25 is the bottom one of this pane and holds the line counter.
  EXPECT_EQ(t.line(10), " 00 -- -- CPU-generated - DIVIDE ERROR");
  EXPECT_NE(t.line(25).find("00001"), std::string::npos);

  t.keys("Down Down Down Down Down Enter");
  ASSERT_TRUE(t.wait_for(dir.path() + "/INTERRUP.A"));
  EXPECT_EQ(t.line(6), "INT 00 - CPU-generated - DIVIDE ERROR");
  EXPECT_NE(t.line(25).find("00007"), std::string::npos);

  t.keys("F2");
  ASSERT_TRUE(t.wait_for("Case Insensitive Search"));
  EXPECT_NE(t.capture().find("INT 00 - CPU-generated - DIVIDE ERROR    "), std::string::npos);
  t.keys("Home");  // the field editor ignores it
  // The box comes up filled with the title line, 37 characters long, so 60 deletes empty it with
  // some to spare.
  for (int i = 0; i < 60; ++i) t.keys("DC");
  // With -l, send-keys takes the word as plain text and not as key names. The small letters must
  // still find TELETYPE.
  t.keys("-l teletype");
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("00013"));
  EXPECT_EQ(t.line(6), "INT 10 - VIDEO - TELETYPE OUTPUT");
  EXPECT_EQ(t.capture().find("Case Insensitive Search"), std::string::npos);

  t.keys("F1");
  ASSERT_TRUE(t.wait_for("Help Topics"));
  t.keys("Down Enter");
  ASSERT_TRUE(t.wait_for("Unzip INTnnA & INTnnB"));
  if (have_utf8_locale()) {
    EXPECT_NE(t.capture().find("▼"), std::string::npos);
  }
  t.keys("Escape");
  t.keys("Escape");
  ASSERT_TRUE(t.wait_for("00013"));
  // The counter can show 00013 while the help is still up, so the wait above does not prove that
  // both Escapes were handled. The pause gives the last redraw time.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(t.capture().find("Help Topics"), std::string::npos);

  t.keys("Escape");  // back to the menu
  ASSERT_TRUE(t.wait_for(dir.path() + "/INTERRUP.SUM"));
  EXPECT_NE(t.line(25).find("00006"), std::string::npos);
  t.keys("Escape");
  ASSERT_TRUE(t.wait_for("Exit LOOMIRAS"));
  t.keys("Enter");
  EXPECT_EQ(t.wait_exit(), "EXIT=0\n");
  EXPECT_TRUE(restored(t.stty())) << t.stty();
  EXPECT_EQ(t.capture().find("F1 for Help"), std::string::npos);
}

TEST(LoomirasTmux, EnterOpensTheLastOfEighteenVolumes) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  testing_support::TempDir dir;
  write_release(dir);
  Tmux t(dir);
  t.start(80, 25);
  ASSERT_TRUE(t.wait_for("F1 for Help"));
  // The view discards keys typed ahead whenever it redraws: one key a time.
  t.keys("End");
  // The line before the one where a further volume would start is the last of the summary. The
  // "000" in front gives the counter's five digits only while the line number has two.
  ASSERT_TRUE(t.wait_for("000" + std::to_string(release_line(kReleaseVolumes, 0) - 1)));
  t.keys("Up");
  // Volumes count from 0 here, so kReleaseVolumes - 1 is the eighteenth, whose letter is R.
  ASSERT_TRUE(t.wait_for("000" + std::to_string(release_line(kReleaseVolumes - 1, 1))));
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for(dir.path() + "/INTERRUP.R"));
  EXPECT_EQ(t.line(10), divider('V', "EE01"));
  EXPECT_EQ(t.line(11), release_title(kReleaseVolumes - 1, 1));
  EXPECT_NE(t.line(25).find("00007"), std::string::npos);
  t.keys("C-c");
  EXPECT_EQ(t.wait_exit(), "EXIT=0\n");
}

TEST(LoomirasTmux, HomeAndEndAsTheTerminalsSendThem) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  testing_support::TempDir dir;
  std::vector<std::string> lines;
  for (int i = 1; i <= 60; ++i) lines.push_back("summary line " + std::to_string(i));
  dir.write("INTERRUP.A", volume_a());
  dir.write("INTERRUP.SUM", crlf(lines));
  Tmux t(dir);
  t.start(100, 30);  // a larger terminal: drawn at the top left
  ASSERT_TRUE(t.wait_for("00001"));
  // The expected counters differ from one step to the next (60, 1, 60, 1 and so on, then 20, 1),
  // so a key that does nothing cannot pass on the counter left by the step before.
  struct Seq {
    const char* hex;
    const char* shows;
  } seqs[] = {
      {"1b 5b 34 7e", "00060"}, {"1b 5b 31 7e", "00001"}, {"1b 5b 46", "00060"},
      {"1b 5b 48", "00001"},    {"1b 4f 46", "00060"},    {"1b 4f 48", "00001"},
      {"1b 5b 36 7e", "00020"}, {"1b 5b 35 7e", "00001"},
  };
  for (const Seq& s : seqs) {
    // With -H the bytes reach the program exactly as given, without tmux choosing a sequence for a
    // named key.
    t.run(std::string("send-keys -t t -H ") + s.hex);
    EXPECT_TRUE(t.wait_for(s.shows)) << s.hex;
  }
  // A lone Esc acts at once: the exit box, then Enter leaves.
  t.keys("Escape");
  ASSERT_TRUE(t.wait_for("Exit LOOMIRAS", 1000));
  t.keys("Enter");
  EXPECT_EQ(t.wait_exit(), "EXIT=0\n");
}

TEST(LoomirasTmux, TooSmallTerminalAndTermination) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  {
    testing_support::TempDir dir;
    write_fixture(dir);
    Tmux t(dir);
    // One column less than the smallest size accepted; the other tests start at exactly 80 x 25.
    t.start(79, 25);
    EXPECT_EQ(t.wait_exit(), "EXIT=1\n");
    EXPECT_NE(t.capture().find("needs at least 80 x 25"), std::string::npos) << t.capture();
  }
  {
    testing_support::TempDir dir;
    write_fixture(dir);
    Tmux t(dir);
    t.start(80, 25);
    ASSERT_TRUE(t.wait_for("F1 for Help"));
    int pid = t.program_pid();
    // A pid of 0 or below would make kill signal a whole group of processes, so the test stops
    // here first.
    ASSERT_GT(pid, 0);
    kill(pid, SIGTERM);
    EXPECT_EQ(t.wait_exit(), "EXIT=0\n");
    // Termination must take the same care as a normal exit: status 0 and the terminal's line modes
    // put back.
    EXPECT_TRUE(restored(t.stty())) << t.stty();
  }
}

TEST(LoomirasTmux, AsciiStandInsWithoutUtf8AndColour) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  testing_support::TempDir dir;
  write_fixture(dir);
  Tmux t(dir);
  t.start(80, 25, "TERM=vt100 LC_ALL=C");
  ASSERT_TRUE(t.wait_for("F1 for Help"));
  // Two corners and 78 dashes fill the 80 columns.
  EXPECT_EQ(t.line(1), "+" + std::string(78, '-') + "+");
  EXPECT_EQ(t.line(2).substr(0, 16), "| LOOMIRAS  1.5 ");
  t.keys("F1");
  ASSERT_TRUE(t.wait_for("Help Topics"));
  // substr counts bytes, which equal columns here only because the screen is pure ASCII.
  EXPECT_EQ(t.line(7).substr(5, 3), "+==");
  t.keys("C-c");
  EXPECT_EQ(t.wait_exit(), "EXIT=0\n");
}

TEST(LoomirasProgram, NeedsATerminal) {
  testing_support::TempDir dir;
  write_fixture(dir);
  // Standard input is no terminal here, so the program must give up with a message before it draws
  // anything.
  auto r = testing_support::run_in(dir.path(), "'" + kProgram + "' </dev/null");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "loomiras: standard input and output must be a terminal\n");
  EXPECT_EQ(dir.read("INTERRUP.SUM"), summary());
}

}  // namespace
}  // namespace loomiras
