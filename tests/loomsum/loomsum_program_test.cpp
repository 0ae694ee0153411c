// Whole-program tests: the built loomsum run on small lists in a scratch
// directory.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

using testing_support::RunResult;
using testing_support::run_in;
using testing_support::TempDir;

namespace {

// Quoted because the tests paste it into shell command lines.
std::string loomsum() { return std::string("'") + LOOMSUM_PROGRAM + "'"; }

std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Names with a leading dot are left out, "." and ".." among them. readdir gives no fixed order,
// hence the sort; it goes by bytes, so capitals come before small letters.
std::vector<std::string> names_in(const TempDir& d) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(d.path().c_str())) {
    while (dirent* e = readdir(dir))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The first INT 00 line follows a divider marked "!" and must not be counted. The last divider has
// no title here: the title is the first line of volume B.
const std::string kVolumeA = crlf({
    "Interrupt List, volume A",
    "\tINTERRUP.A\tINT 00 - INT 21/4B",
    "\tINTERRUP.B\tINT 21/4C - INT FF",
    "--------!---FLAGS---------------------------",
    "INT 00 is not an entry: its section divider has \"!\"",
    "--------C-00--------------------------------",
    "INT 00 - CPU - DIVIDE ERROR",
    "--------D-2130------------------------------",
});
// The entry begun in A goes on in B; a lone CR and LF end lines too.
const std::string kVolumeB = "INT 21 - DOS 2+ - GET DOS VERSION\rReturn:\tAL = major\n" +
                             crlf({"----------------", "not a title", "--------D-214C",
                                   "INT 21 U - DOS 2+ - EXIT", "--------V-10--05--------",
                                   "INT 10 UR - VIDEO - AL ONLY"});
// The letter and numbers come from the divider, the text from the title: "D-2130" gives "D21 30
// --", and "V-10--05", which has no AH, gives "V10 -- 05". Flags after the number move in front of
// the text, so "INT 21 U - DOS 2+" becomes "U> DOS 2+".
const std::string kExpected = crlf({
    "Interrupt list summary: one line per entry, the menu of the LOOMIRAS viewer",
    "Volumes INTERRUP.A to INTERRUP.B, summed up by loomsum",
    "4 entries",
    "  INT AH AL  Description",
    "  --- -- --  ------------------------------------------------------------------",
    "C00 -- -- CPU - DIVIDE ERROR",
    "D21 30 -- DOS 2+ - GET DOS VERSION",
    "D21 4C -- U> DOS 2+ - EXIT",
    "V10 -- 05 UR> VIDEO - AL ONLY",
});

// There is no volume C, so reading must stop after B. An entry taken from D would show as a fifth
// one and as another last volume in the heading.
void write_list(const TempDir& d) {
  d.write("interrup.a", kVolumeA);  // found without regard to case
  d.write("Interrup.B", kVolumeB);
  d.write("INTERRUP.D", "after the gap: never read\r\n--------D-21\r\nINT 21 - D\r\n");
}

TEST(LoomsumProgram, WritesTheSummaryBesideTheVolumes) {
  TempDir d;
  write_list(d);
  d.write("INTERRUP.SUM", "the old summary\r\n");
  RunResult r = run_in(d.path(), loomsum() + " .");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // The report goes to standard error even on success, which leaves standard output free for the
  // summary with "-o -".
  EXPECT_EQ(r.err, "loomsum: 4 entries of INTERRUP.A to INTERRUP.B written to ./INTERRUP.SUM\n");
  EXPECT_EQ(d.read("INTERRUP.SUM"), kExpected);
  // The same four names as before: the old summary was replaced and no temporary file stayed.
  EXPECT_EQ(names_in(d), (std::vector<std::string>{"INTERRUP.D", "INTERRUP.SUM", "Interrup.B",
                                                   "interrup.a"}));
}

TEST(LoomsumProgram, OutputElsewhereOrOnStandardOutput) {
  TempDir d;
  write_list(d);
  d.write("interrup.sum", "old\r\n");  // the summary the viewer would find is the one replaced
  RunResult r = run_in(d.path(), loomsum());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(d.read("interrup.sum"), kExpected);
  EXPECT_FALSE(d.exists("INTERRUP.SUM"));

  TempDir out;
  // A relative output name counts from the working directory, not from the list's directory.
  r = run_in(out.path(), loomsum() + " -o menu.sum '" + d.path() + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(out.read("menu.sum"), kExpected);
  r = run_in(out.path(), loomsum() + " -o - '" + d.path() + "/'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kExpected);
  EXPECT_EQ(r.err, "loomsum: 4 entries of INTERRUP.A to INTERRUP.B written to standard output\n");

  // A link stays a link; the file it names gets the summary.
  ASSERT_EQ(symlink(out.file("menu.sum").c_str(), out.file("link.sum").c_str()), 0);
  out.write("menu.sum", "old\r\n");
  // A mode that a newly made file would not normally get, so the check below can tell a kept mode
  // from a default one.
  chmod(out.file("menu.sum").c_str(), 0640);
  r = run_in(out.path(), loomsum() + " -o link.sum '" + d.path() + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  struct stat st;
  // lstat looks at the link itself, while the stat below follows it to the file.
  ASSERT_EQ(lstat(out.file("link.sum").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(out.read("menu.sum"), kExpected);
  ASSERT_EQ(stat(out.file("menu.sum").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the old file's mode is kept
}

TEST(LoomsumProgram, FailuresNameTheFileAndLeaveNothingBehind) {
  struct Case {
    const char* name;
    std::string args, message;
  } cases[] = {
      {"no volume A", "empty", "loomsum: cannot open empty/INTERRUP.A: No such file or directory\n"},
      {"no directory", "nowhere", "loomsum: cannot open nowhere/INTERRUP.A: No such file or directory\n"},
      {"volume B a directory", "dirb", "loomsum: cannot read dirb/INTERRUP.B: Is a directory\n"},
      {"output in no directory", "-o nowhere/x.sum list",
       "loomsum: cannot create nowhere/x.sum: No such file or directory\n"},
      {"output a directory", "-o list list", "loomsum: cannot write list: Is a directory\n"},
      {"output a volume", "-o list/INTERRUP.B list",
       "loomsum: will not write over list/INTERRUP.B, a volume of the list\n"},
      {"disk full", "-o /dev/full list", "loomsum: cannot write /dev/full: No space left on device\n"},
      {"standard output full", "-o - list >/dev/full",
       "loomsum: cannot write standard output: No space left on device\n"},
      {"standard output closed", "-o - list >&-",
       "loomsum: cannot write standard output: Bad file descriptor\n"},
      {"unknown option", "-s list",
       "loomsum: unknown option -s\nUsage: loomsum [-o FILE|-] [DIR]  (loomsum --help tells more)\n"},
  };
  // Each case gets a fresh tree, so damage done by one cannot show up in the next.
  for (const Case& c : cases) {
    TempDir d;
    ASSERT_EQ(mkdir(d.file("empty").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(d.file("list").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(d.file("dirb").c_str(), 0755), 0);
    d.write("list/INTERRUP.A", kVolumeA);
    d.write("list/INTERRUP.B", kVolumeB);
    // The old summaries are there to be lost: every failure below must leave them byte for byte as
    // they were.
    d.write("list/INTERRUP.SUM", "old\r\n");
    d.write("dirb/INTERRUP.A", kVolumeA);
    d.write("dirb/INTERRUP.SUM", "old\r\n");
    ASSERT_EQ(mkdir(d.file("dirb/INTERRUP.B").c_str(), 0755), 0);
    // Some cases carry a redirection in their arguments. The braces bind it to loomsum alone,
    // whatever run_in adds after the command.
    RunResult r = run_in(d.path(), "{ " + loomsum() + " " + c.args + "; }");
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err, c.message) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    // Neither a partial output nor a temporary file may appear beside the three directories.
    EXPECT_EQ(names_in(d), (std::vector<std::string>{"dirb", "empty", "list"})) << c.name;
    // Matters most for the case that names this volume as the output: the refusal must come before
    // anything is written to it.
    EXPECT_EQ(d.read("list/INTERRUP.B"), kVolumeB) << c.name;
    EXPECT_EQ(d.read("list/INTERRUP.SUM"), "old\r\n") << c.name;
    EXPECT_EQ(d.read("dirb/INTERRUP.SUM"), "old\r\n") << c.name;
  }
}

TEST(LoomsumProgram, UnwritableDirectoryKeepsTheOldSummary) {
  // The copy or path used must be one that the unprivileged user can execute; the file mode set
  // below would not hold root back.
  std::string program = "'" + testing_support::runnable_by_all(LOOMSUM_PROGRAM) + "'";
  testing_support::run_unprivileged([&] {
    TempDir d;
    write_list(d);
    d.write("INTERRUP.SUM", "old\r\n");
    // Without write permission on the directory no new file can be made in it, though the old
    // summary itself could still be opened.
    ASSERT_EQ(chmod(d.path().c_str(), 0555), 0);
    RunResult r = run_in(d.path(), program);
    // Put back before the checks, since the directory's contents cannot be removed while it is
    // read-only.
    chmod(d.path().c_str(), 0755);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "loomsum: cannot create INTERRUP.SUM: Permission denied\n");
    EXPECT_EQ(d.read("INTERRUP.SUM"), "old\r\n");
  });
}

TEST(LoomsumProgram, HelpAndVersion) {
  TempDir d;
  RunResult r = run_in(d.path(), loomsum() + " --help");
  EXPECT_EQ(r.status, 0);
  // rfind with position 0 matches only at the very start, so this tests a prefix.
  EXPECT_EQ(r.out.rfind("Usage: loomsum [-o FILE|-] [DIR]\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("INTERRUP.A"), std::string::npos);
  EXPECT_NE(r.out.find("man loomsum\n"), std::string::npos);
  r = run_in(d.path(), loomsum() + " --version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("loomsum (interrupt list tools ", 0), 0u) << r.out;
  EXPECT_EQ(names_in(d), std::vector<std::string>{});
}

// Garbage and over-long lines: every line written still fits one row.
TEST(LoomsumProgram, GarbageVolumes) {
  TempDir d;
  uint32_t seed = 99;
  // A fixed seed and 32-bit arithmetic that wraps around give a repeatable sequence; each call
  // yields 15 bits, 0 to 32767.
  auto rnd = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  // Line ends, dividers and title beginnings, so that the noise often looks like an entry and gets
  // past the first checks of a line.
  const char* pieces[] = {"\r\n--------", "\r\nINT ", " - ", "\r", "\n", "\t", ">", "\xff", "!", "-"};
  std::string text;
  while (text.size() < 200000)
    text += rnd() % 2 ? std::string(pieces[rnd() % 10]) : std::string(rnd() % 300, char(rnd()));
  d.write("INTERRUP.A", text);
  RunResult r = run_in(d.path(), loomsum() + " -o - .");
  EXPECT_EQ(r.status, 0) << r.err;
  size_t start = 0, lines = 0;
  // Walks the output line by line; start ends up just behind the last line end found.
  for (size_t end; (end = r.out.find("\r\n", start)) != std::string::npos; start = end + 2, ++lines)
    EXPECT_LT(end - start, 80u);
  // Holds only if the output ends with a complete line and nothing follows it.
  EXPECT_EQ(start, r.out.size());
  // The heading alone takes five lines, so a sixth proves that entries were found in the noise.
  EXPECT_GT(lines, 5u);
}

TEST(LoomsumProgram, SampleSummaryIsWhatLoomsumMakes) {
  TempDir d;
  std::string list = testing_support::source_dir() + "/examples/list";
  RunResult r = run_in(d.path(), loomsum() + " -o - '" + list + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  // Compared byte for byte, so a change in loomsum's output fails here until the sample is made
  // anew.
  EXPECT_EQ(r.out, TempDir::read_file(list + "/INTERRUP.SUM"))
      << "run `build/bin/loomsum examples/list` and commit the result";
}

// An interrupt or termination signal while the summary is being written
// removes the temporary file and leaves the old summary.
TEST(LoomsumProgram, SignalRemovesTheTemporaryFile) {
  for (int sig : {SIGINT, SIGTERM}) {
    TempDir d;
    std::string volume = "head\r\n";
    // Three volumes of at least 8 MiB each make the writing last long enough for a signal to
    // arrive in the middle.
    while (volume.size() < (8u << 20))
      volume += "--------D-214C------------------------------\r\nINT 21 - DOS 2+ - AN ENTRY\r\n";
    for (const char* name : {"INTERRUP.A", "INTERRUP.B", "INTERRUP.C"}) d.write(name, volume);
    d.write("INTERRUP.SUM", "old\r\n");
    bool caught = false;
    // The run may finish before the signal gets there, so up to five tries are made; one that is
    // caught is enough.
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        if (chdir(d.path().c_str()) != 0) _exit(99);
        freopen("/dev/null", "w", stderr);
        // Started without a shell in between, so pid is loomsum's own and the signal reaches it
        // directly.
        execl(LOOMSUM_PROGRAM, "loomsum", static_cast<char*>(nullptr));
        _exit(98);
      }
      // Wait for the temporary file, then signal.
      bool seen = false;
      for (int i = 0; i < 20000 && !seen; ++i) {
        std::vector<std::string> names = names_in(d);
        // Four files are there from the start; a fifth name is the temporary file.
        seen = names.size() > 4;
        if (!seen) std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      if (seen) kill(pid, sig);
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      // loomsum must end by its own exit even when signalled; death by the signal fails here.
      ASSERT_TRUE(WIFEXITED(status));
      // Exit status 1 after the signal means the run was broken off. Status 0 means it had
      // finished first, and then the summary is rightly the new one.
      if (seen && WEXITSTATUS(status) == 1) {
        caught = true;
        EXPECT_EQ(d.read("INTERRUP.SUM"), "old\r\n") << sig;
      }
      EXPECT_EQ(names_in(d), (std::vector<std::string>{"INTERRUP.A", "INTERRUP.B", "INTERRUP.C",
                                                       "INTERRUP.SUM"}))
          << sig;
      // A run that finished has replaced the summary, so the old one is put back for the next try.
      d.write("INTERRUP.SUM", "old\r\n");
    }
    EXPECT_TRUE(caught) << "the run always ended before the signal (" << sig << ")";
  }
}

}  // namespace
