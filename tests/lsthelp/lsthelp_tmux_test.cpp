// The full-screen edition in a real terminal: tmux runs it at 80 x 25, keys
// go in with send-keys and the windows are read back from the screen; its
// output files, run-time errors and exit codes are those of lsthelpc.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::run_in;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::TmuxPane;

const std::string kLsthelp = testing_support::bin_dir() + "/lsthelp";
std::string Lsthelpc() { return "'" + testing_support::bin_dir() + "/lsthelpc'"; }
std::string Lsthelp() { return "'" + kLsthelp + "'"; }

std::string Sample() {
  return TempDir::read_file(testing_support::source_dir() + "/examples/lsthelpc/SAMPLE.LST");
}

// What lsthelpc makes of `input` in `dir`.
std::string LsthelpcOutput(const TempDir& dir, const std::string& input) {
  RunResult r = run_in(dir.path(), Lsthelpc() + " '" + input + "' lsthelpc.out </dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  return dir.read("lsthelpc.out");
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(LsthelpTmux, TypeIntoTheDialogPickAFileAndConvert) {
  if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.write("INTERRUP.LST", "");
  dir.write("old.BAK", "");
  mkdir(dir.file("lists").c_str(), 0777);
  dir.write("lists/SAMPLE.LST", Sample());
  TmuxPane t;
  t.start(dir.path(), Lsthelp());
  // No names: the picker opens at once.
  ASSERT_TRUE(t.wait_for(" Select a File "));
  EXPECT_NE(t.capture().find("Choose input file"), std::string::npos);
  EXPECT_NE(t.line(4).find("Enter File Names"), std::string::npos);
  EXPECT_EQ(t.line(15), std::string(18, ' ') + "║../" + std::string(47, ' ') + "║");
  EXPECT_EQ(t.line(16).substr(18, 3 + 7), "║lists/ ");
  EXPECT_EQ(t.line(17).substr(18, 3 + 13), "║INTERRUP.LST ");
  EXPECT_EQ(t.line(18).substr(18, 3 + 3), "║   ");  // old.BAK is left out
  t.keys("Down Enter");
  ASSERT_TRUE(t.wait_for("SAMPLE.LST"));
  t.keys("Down Enter");
  // The field shows the end of the path, where the cursor is.
  ASSERT_TRUE(t.wait_for("/lists/SAMPLE.LST    ║"));
  EXPECT_EQ(t.capture().find("Select a File"), std::string::npos);
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Specify output file"));
  t.type("OUT.TXT");
  t.keys("Enter");
  ASSERT_TRUE(t.wait_for("Any key to continue"));
  std::string screen = t.capture();
  EXPECT_NE(screen.find("║Input   : " + dir.path().substr(0, 32)), std::string::npos) << screen;
  EXPECT_NE(screen.find("║Output  : OUT.TXT "), std::string::npos) << screen;
  EXPECT_NE(screen.find("║# Lines : 37 "), std::string::npos) << screen;
  RunResult c = run_in(dir.path(), Lsthelpc() + " lists/SAMPLE.LST /dev/null </dev/null");
  std::string highest = c.out.substr(c.out.find("Highest Topic number :") + 22);
  EXPECT_NE(screen.find("║Last Topic : " + highest.substr(0, highest.size() - 1) + " "), std::string::npos)
      << screen;
  EXPECT_EQ(t.wait_exit(300), "");  // it waits for the key
  t.keys("x");
  EXPECT_EQ(t.wait_exit(), "EXIT=0\n");
  EXPECT_TRUE(t.restored());
  EXPECT_EQ(dir.read("OUT.TXT"), LsthelpcOutput(dir, "lists/SAMPLE.LST"));
  EXPECT_EQ(dir.read("lists/SAMPLE.LST"), Sample());
}

TEST(LsthelpTmux, OnlyAnInputNameAsksForTheOutput) {
  if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.write("SAMPLE.LST", Sample());
  TmuxPane t;
  t.start(dir.path(), Lsthelp() + " sample.lst");
  ASSERT_TRUE(t.wait_for("Input : sample.lst"));
  EXPECT_EQ(t.capture().find("Select a File"), std::string::npos);
  t.keys("Tab");
  ASSERT_TRUE(t.wait_for("Specify output file"));
  t.type("out.txt");
  t.keys("Left");
  t.run("send-keys -t t -H 1b 5b 31 33 3b 35 75");  // Ctrl-Enter, as some terminals send it: done
  ASSERT_TRUE(t.wait_for("Any key to continue"));
  t.keys("Enter");
  EXPECT_EQ(t.wait_exit(), "EXIT=0\n");
  EXPECT_EQ(dir.read("out.txt"), LsthelpcOutput(dir, "SAMPLE.LST"));
}

// Pass 1 read back while the input comes slowly through a pipe, across a
// terminal that shrinks and grows again; a pipe cannot be read twice, so the
// run then ends with lsthelpc's run-time error, after the terminal is restored.
TEST(LsthelpTmux, PassOneWindowAResizeAndAReadError) {
  if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("in.fifo").c_str(), 0666), 0);
  // Close-on-exec: the tmux server must not hold the pipe open too.
  int writer = open(dir.file("in.fifo").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  auto feed = [&](int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "text line\r\n";
    EXPECT_EQ(write(writer, text.data(), text.size()), ssize_t(text.size()));
  };
  TmuxPane t;
  t.start(dir.path(), Lsthelp() + " in.fifo out.txt");
  ASSERT_TRUE(t.wait_for("Pass 1"));
  EXPECT_NE(t.capture().find("║Input   : in.fifo "), std::string::npos);
  EXPECT_NE(t.capture().find("║Output  : out.txt "), std::string::npos);
  // The number is repainted now and then, not after every line.
  bool counted = false;
  for (int i = 0; i < 50 && !counted; ++i) {
    feed(300);
    Sleep(100);
    std::string row = t.line(10);  // 17 blanks, the frame (3 bytes), "Line #  : "
    counted = row.find("║Line #  : ") == 17 && row.size() > 30 &&
              std::isdigit(static_cast<unsigned char>(row[30]));
  }
  EXPECT_TRUE(counted) << t.capture();

  t.resize(70, 20);
  Sleep(100);
  feed(300);  // the next repaint finds the terminal too small, and waits
  ASSERT_TRUE(t.wait_for("LSTHELP needs at least 80 x 25"));
  t.resize(80, 25);
  ASSERT_TRUE(t.wait_for("Pass 1"));
  EXPECT_EQ(t.capture().find("needs at least"), std::string::npos);

  close(writer);
  EXPECT_EQ(t.wait_exit(), "EXIT=100\n");
  EXPECT_TRUE(t.restored());
  std::string screen = t.capture();
  EXPECT_NE(screen.find("Runtime error 100: disk read error"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Pass 1"), std::string::npos) << screen;

  // lsthelpc on a pipe ends alike.
  RunResult r = run_in(dir.path(), "printf 'x\\r\\n' | " + Lsthelpc() + " /dev/stdin out.txt");
  EXPECT_EQ(r.status, 100);
  EXPECT_NE(r.out.find("Runtime error 100: disk read error: /dev/stdin\n"), std::string::npos) << r.out;
}

// Pass 2 read back while its output waits in a full pipe; the text that
// comes through it is lsthelpc's.
TEST(LsthelpTmux, PassTwoWindowAndTheOutputThroughAPipe) {
  if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  // One run of entries of one interrupt: over half a megabyte of output.
  std::string big;
  for (int i = 0; i < 5000; ++i) {
    char head[64];
    std::snprintf(head, sizeof head, "----------21%04X----\r\nINT 21 - CALL %d\r\n", i, i);
    big += head;
    big += "\tAH = function\r\nSeeAlso: AH=4Ch,AX=0001h\r\n";
  }
  dir.write("BIG.LST", big);
  ASSERT_EQ(mkfifo(dir.file("out.fifo").c_str(), 0666), 0);
  int reader = open(dir.file("out.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  TmuxPane t;
  t.start(dir.path(), Lsthelp() + " BIG.LST out.fifo");
  ASSERT_TRUE(t.wait_for("Pass 2"));
  std::string screen = t.capture();
  EXPECT_NE(screen.find("║Input   : BIG.LST "), std::string::npos) << screen;
  EXPECT_NE(screen.find("║Output  : out.fifo "), std::string::npos) << screen;
  EXPECT_NE(screen.find("║# Lines : "), std::string::npos) << screen;
  EXPECT_NE(screen.find("║Line #  : "), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Pass 1"), std::string::npos) << screen;

  fcntl(reader, F_SETFL, fcntl(reader, F_GETFL) & ~O_NONBLOCK);
  std::string got;
  char buf[65536];
  for (ssize_t n; (n = read(reader, buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
  close(reader);
  ASSERT_TRUE(t.wait_for("Any key to continue"));
  t.keys("Space");
  EXPECT_EQ(t.wait_exit(), "EXIT=0\n");
  EXPECT_EQ(got, LsthelpcOutput(dir, "BIG.LST"));
}

// lsthelpc's run-time error for `args`: its message line and exit code, as
// the pane shows them after each run of lsthelp.
std::string LsthelpcError(const TempDir& dir, const std::string& args, const std::string& tag) {
  RunResult r = run_in(dir.path(), Lsthelpc() + " " + args + " </dev/null");
  size_t at = r.out.find("Runtime error");
  EXPECT_NE(at, std::string::npos) << args;
  return at == std::string::npos ? "" : r.out.substr(at) + tag + " EXIT=" + std::to_string(r.status) + "\n";
}

void ErrorFixture(const TempDir& dir) {
  dir.write("in.lst", Sample());
  mkdir(dir.file("sub").c_str(), 0777);
  link(dir.file("in.lst").c_str(), dir.file("same.lst").c_str());
}

// Every run-time error as lsthelpc reports it: the same message on standard
// output, after the screen is gone, and the same exit code.
TEST(LsthelpTmux, RunTimeErrorsAsInLsthelpc) {
  if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ErrorFixture(dir);
  const std::vector<std::string> cases = {
      "in.lst nodir/out.txt", "in.lst sub",      "in.lst /dev/full",
      "in.lst in.lst",        "in.lst same.lst", "/proc/self/mem mem.txt",
  };
  std::string script;
  for (size_t i = 0; i < cases.size(); ++i)
    script += Lsthelp() + " " + cases[i] + "; echo \"[" + std::to_string(i) + "] EXIT=$?\"\n";
  TmuxPane t;
  t.start(dir.path(), script);
  ASSERT_NE(t.wait_exit(10000), "") << t.capture();
  std::string shown = t.capture(true);
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string expected = LsthelpcError(dir, cases[i], "[" + std::to_string(i) + "]");
    EXPECT_NE(shown.find(expected), std::string::npos) << cases[i] << ": " << expected << shown;
  }
  EXPECT_EQ(dir.read("in.lst"), Sample());
  EXPECT_FALSE(dir.exists("out.txt"));
}

// An input that does not exist brings up the dialog; typed there, it fails
// in the core as it does in lsthelpc.
TEST(LsthelpTmux, TypedInputsThatCannotBeOpened) {
  if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
  for (const char* input : {"missing.lst", "nodir/in.lst", "sub"}) {
    TempDir dir;
    ErrorFixture(dir);
    TmuxPane t;
    t.start(dir.path(), Lsthelp() + " " + input + " out.txt; echo \"[typed] EXIT=$?\"");
    ASSERT_TRUE(t.wait_for("Select a File")) << input;
    t.keys("Escape");
    ASSERT_TRUE(t.wait_for(std::string("Input : ") + input)) << input;
    t.keys("Enter Enter");
    ASSERT_NE(t.wait_exit(), "") << input;
    std::string expected = LsthelpcError(dir, std::string(input) + " out.txt", "[typed]");
    EXPECT_NE(t.capture().find(expected), std::string::npos) << input << ": " << t.capture();
    EXPECT_TRUE(t.restored());
  }
}

TEST(LsthelpTmux, TooSmallTerminals) {
  if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    int cols, rows;
  } cases[] = {{79, 25}, {80, 24}};
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("in.lst", Sample());
    TmuxPane t;
    t.start(dir.path(), Lsthelp() + " in.lst out.txt", c.cols, c.rows);
    EXPECT_EQ(t.wait_exit(), "EXIT=1\n") << c.cols;
    EXPECT_NE(t.capture().find("lsthelp: the terminal is " + std::to_string(c.cols) + " x " +
                               std::to_string(c.rows) + "; LSTHELP needs at least 80 x 25"),
              std::string::npos)
        << t.capture();
    EXPECT_FALSE(dir.exists("out.txt"));
  }
}

TEST(LsthelpTmux, SignalsRestoreTheTerminal) {
  if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
  for (int sig : {SIGTERM, SIGINT}) {
    TempDir dir;
    dir.write("in.lst", Sample());
    TmuxPane t;
    t.start(dir.path(), Lsthelp() + " in.lst");
    ASSERT_TRUE(t.wait_for("Input : in.lst"));
    int pid = t.program_pid();
    ASSERT_GT(pid, 0);
    kill(pid, sig);
    EXPECT_EQ(t.wait_exit(), "EXIT=1\n") << sig;
    EXPECT_TRUE(t.restored()) << sig;
    EXPECT_EQ(t.capture().find("Enter File Names"), std::string::npos);
  }
}

// In the form Ctrl-C is a key (it quits the form); during the passes it
// interrupts the run.
TEST(LsthelpTmux, CtrlCDuringAPassEndsTheRun) {
  if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("in.fifo").c_str(), 0666), 0);
  int writer = open(dir.file("in.fifo").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  TmuxPane t;
  t.start(dir.path(), Lsthelp() + " in.fifo out.txt");
  ASSERT_TRUE(t.wait_for("Pass 1"));
  t.keys("C-c");
  EXPECT_EQ(t.wait_exit(), "EXIT=1\n");
  EXPECT_TRUE(t.restored());
  close(writer);
}

TEST(LsthelpTmux, AsciiStandInsWithoutUtf8AndColour) {
  if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxPane t;
  t.start(dir.path(), Lsthelp() + " '' out.txt", 80, 25, "TERM=vt100 LC_ALL=C");
  ASSERT_TRUE(t.wait_for("Select a File"));
  EXPECT_EQ(t.line(4), std::string(23, ' ') + "+===========" + " Enter File Names " +
                           std::string(12, '=') + "+");
  EXPECT_EQ(t.line(15).substr(18, 4), "|../");
  t.keys("C-c");  // Esc in the picker
  ASSERT_TRUE(t.wait_for("Input :"));
  int pid = t.program_pid();
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  EXPECT_EQ(t.wait_exit(), "EXIT=1\n");
}

TEST(LsthelpProgram, NeedsATerminal) {
  TempDir dir;
  dir.write("in.lst", Sample());
  RunResult r = run_in(dir.path(), Lsthelp() + " in.lst out.txt </dev/null");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "lsthelp: standard input and output must be a terminal\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(dir.exists("out.txt"));
}

TEST(LsthelpProgram, HelpAndVersion) {
  TempDir dir;
  RunResult r = run_in(dir.path(), Lsthelp() + " --help </dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: lsthelp [INPUT [OUTPUT]]\n", 0), 0u) << r.out;
  r = run_in(dir.path(), Lsthelp() + " --version </dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "lsthelp (interrupt list tools 1.0.0)\n");
}

}  // namespace
