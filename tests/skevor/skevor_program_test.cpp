// Whole-program tests: the built skevor run in a scratch directory.
#include <fcntl.h>
#include <errno.h>
#include <string.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

using testing_support::RunResult;
using testing_support::run_in;
using testing_support::TempDir;

namespace {

std::string program() { return SKEVOR_PROGRAM; }
// Quoted for use in shell commands, while program() gives the bare path that execl needs.
std::string skevor() { return "'" + program() + "'"; }

// The arguments are joined directly to the command, so a caller must supply the leading space.
RunResult run_skevor(const TempDir& d, const std::string& args = "") {
  return run_in(d.path(), skevor() + args);
}

// Lines joined with `eol` after each.
std::string text(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
  // The last line gets its ending too, so texts can be joined with + without two lines running
  // together.
  std::string s;
  for (const std::string& l : lines) s += l + eol;
  return s;
}

// 5 + 300 + 4 = 309 characters, with distinct ends so that a cut or a split would show.
const std::string kLong = "long " + std::string(300, 'x') + " end";

// A list with the features the converter treats specially.
std::vector<std::string> sample_lines() {
  return {"Sample list header",
          "--------!---FLAGS---------------------------",
          "U - undocumented",
          "--------C-00--------------------------------",
          "INT 00 - CPU - DIVIDE ERROR",
          "Desc:\tpath C:\\DOS\\ and \x80\xb3\xff bytes",
          kLong,
          "--------D-2130------------------------------",
          "INT 21 - DOS - GET VERSION",
          "\tAH = 30h",
          "--------------------",
          "not a title after that divider",
          "--------D-214C------------------------------",
          "INT 21 U - DOS - EXIT \\ BACK",
          "\tAH = 4Ch",
          "Return:\tnever"};
}

bool no_temp_files(const TempDir& d) { return !d.exists("topic.tmp") && !d.exists("subtopic.tmp"); }

}  // namespace

TEST(SkevorProgram, SingleListWinsOverVolumes) {
  TempDir d;
  d.write("INTERRUP.LST", text({"from the single file"}));
  d.write("INTERRUP.A", text({"from volume A"}));
  RunResult r = run_skevor(d);
  EXPECT_EQ(r.status, 0);
  // The name is reported in lower case although the file on disk is in upper case.
  EXPECT_NE(r.err.find("\ninterrup.lst\n"), std::string::npos);
  EXPECT_EQ(r.err.find("interrup.a"), std::string::npos);
  EXPECT_NE(r.out.find("from the single file\r\n"), std::string::npos);
  EXPECT_EQ(r.out.find("volume A"), std::string::npos);
  EXPECT_TRUE(no_temp_files(d));
}

TEST(SkevorProgram, VolumesReadAsOneListWithACutInsideAnEntry) {
  std::vector<std::string> lines = sample_lines();
  // Cut inside the INT 00 entry and inside the first INT 21 entry.
  std::string a = text({lines.begin(), lines.begin() + 6});
  std::string b = text({lines.begin() + 6, lines.begin() + 10});
  std::string c = text({lines.begin() + 10, lines.end()});
  ASSERT_EQ(lines[5].substr(0, 5), "Desc:");
  TempDir vols, one;
  vols.write("INTERRUP.A", a);
  vols.write("INTERRUP.B", b);
  vols.write("INTERRUP.C", c);
  // There is no volume D, so reading has to stop after C.
  vols.write("INTERRUP.E", text({"after a gap: never read"}));
  one.write("INTERRUP.LST", a + b + c);
  RunResult rv = run_skevor(vols, " ignored -x arguments");
  RunResult r1 = run_skevor(one);
  EXPECT_EQ(rv.status, 0);
  EXPECT_EQ(r1.status, 0);
  // Each name on a line of its own, as each volume opens.
  size_t at_a = rv.err.find("\ninterrup.a\n"), at_b = rv.err.find("\ninterrup.b\n"),
         at_c = rv.err.find("\ninterrup.c\n");
  // Only C needs this check. npos is the largest size_t, so a missing A or B would fail one of the
  // two comparisons that follow.
  EXPECT_NE(at_c, std::string::npos);
  EXPECT_LT(at_a, at_b);
  EXPECT_LT(at_b, at_c);
  EXPECT_EQ(rv.err.find("interrup.e"), std::string::npos);
  // The single file holds the same bytes joined, so equal output shows that the volume borders
  // leave no trace.
  EXPECT_EQ(rv.out, r1.out);
  EXPECT_NE(rv.out.find(".context IL0003"), std::string::npos);
  EXPECT_TRUE(no_temp_files(vols));
}

TEST(SkevorProgram, FileNamesFoundWithoutRegardToCase) {
  for (const char* name : {"interrup.lst", "Interrup.Lst", "INTERRUP.A", "interrup.a"}) {
    SCOPED_TRACE(name);
    TempDir d;
    d.write(name, text(sample_lines()));
    d.write("Memory.LST", text({"memory map"}));
    RunResult r = run_skevor(d);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(".topic INT 21 - DOS - GET VERSION\r\n"), std::string::npos);
    EXPECT_NE(r.out.find(".topic BIOS Memory List\r\nmemory map\r\n"), std::string::npos);
    // Unlike the list and its volumes, a companion file is not announced when it opens
    // successfully.
    EXPECT_EQ(r.err.find("memory.lst"), std::string::npos);
  }
}

TEST(SkevorProgram, LongLinesHighBytesAndBackslashesPassThrough) {
  TempDir dos, unix_text;
  dos.write("INTERRUP.LST", text(sample_lines()));
  unix_text.write("INTERRUP.LST", text(sample_lines(), "\n"));
  RunResult rd = run_skevor(dos);
  RunResult ru = run_skevor(unix_text);
  EXPECT_EQ(rd.status, 0);
  // Input lines ending in LF alone must still come out with CR LF, byte for byte the same as from
  // the DOS text.
  EXPECT_EQ(rd.out, ru.out);
  const std::string& out = rd.out;
  EXPECT_NE(out.find("\r\n" + kLong + "\r\n"), std::string::npos);
  // Counting the C++ escapes, each single backslash of the input comes out as two, while the tab
  // and the high bytes stay as they were.
  EXPECT_NE(out.find("Desc:\tpath C:\\\\DOS\\\\ and \x80\xb3\xff bytes\r\n"), std::string::npos);
  // Heads are never escaped; the text is.
  EXPECT_NE(out.find(".topic INT 21 U - DOS - EXIT \\ BACK\r\nINT 21 U - DOS - EXIT \\\\ BACK\r\n"),
            std::string::npos);
  EXPECT_NE(out.find("IL0004  INT 21 U - DOS - EXIT \\ BACK\r\n"), std::string::npos);
  // A divider that opens no entry is text; one that opens an entry is not.
  EXPECT_NE(out.find("--------------------\r\nnot a title after that divider\r\n"),
            std::string::npos);
  EXPECT_EQ(out.find("--------D-"), std::string::npos);
}

TEST(SkevorProgram, MissingListIsFatal) {
  TempDir d;
  d.write("INTERRUP.B", text({"a volume B alone is no list"}));
  RunResult r = run_skevor(d);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The search starts at 1 to pass over a newline in first place. What follows the next newline
  // must be this message and nothing more, so no file name may be reported as opened.
  EXPECT_EQ(r.err.substr(r.err.find('\n', 1) + 1),
            "Cannot open input file (INTERRUP.LST or INTERRUP.A)\n");
  EXPECT_TRUE(no_temp_files(d));
}

TEST(SkevorProgram, MissingCompanionGetsANote) {
  TempDir d;
  d.write("INTERRUP.LST", text(sample_lines()));
  // Every companion the test supplies is here; GLOSSARY.LST is left out on purpose and its topic
  // must still appear, with a placeholder text.
  for (const char* f : {"MEMORY.LST", "PORTS.LST", "CMOS.LST", "86BUGS.LST", "INTERRUP.PRI",
                        "INTERRUP.1ST"})
    d.write(f, text({std::string("text of ") + f}));
  RunResult r = run_skevor(d);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("WARNING: Could not open glossary.lst\n"), std::string::npos);
  EXPECT_EQ(r.err.find("WARNING: Could not open memory.lst"), std::string::npos);
  EXPECT_NE(r.out.find(".context Glossary\r\n.category INTLIST\r\n"
                       ".topic Terminology used in the List\r\nInformation was not available\r\n"
                       ".context INTERRUP.1ST\r\n"),
            std::string::npos);
  EXPECT_NE(r.out.find(".topic What is an interrupt?\r\ntext of INTERRUP.PRI\r\n"),
            std::string::npos);
}

TEST(SkevorProgram, TemporaryFileCannotBeCreated) {
  TempDir d;
  d.write("INTERRUP.LST", text(sample_lines()));
  // A directory of that name makes the open fail even for root, whom permission bits would not
  // stop.
  ASSERT_EQ(mkdir(d.file("subtopic.tmp").c_str(), 0755), 0);
  RunResult r = run_skevor(d);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("\nCannot create temporary file subtopic.tmp in " + d.path() + ": Is a directory\n"),
            std::string::npos) << r.err;
  // no_temp_files does not fit here, since subtopic.tmp is the test's own directory. What matters
  // is that the menu file created before the failure is gone.
  EXPECT_FALSE(d.exists("topic.tmp"));
}

TEST(SkevorProgram, ReadOnlyDirectory) {
  std::string skevor = "'" + testing_support::runnable_by_all(program()) + "'";
  // Root may write to a directory whatever its mode, so 0555 brings "Permission denied" only for
  // an ordinary user.
  testing_support::run_unprivileged([&] {
    TempDir d;
    d.write("INTERRUP.LST", text(sample_lines()));
    ASSERT_EQ(chmod(d.path().c_str(), 0555), 0);
    // The shell has to create the output file, which it could not do in the read-only directory.
    TempDir o;
    RunResult r = run_in(d.path(), "{ " + skevor + " >'" + o.file("out") + "'; }");
    // Write permission comes back before the checks, as the files inside cannot be deleted without
    // it.
    chmod(d.path().c_str(), 0755);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\ninterrup.lst\nCannot create temporary file topic.tmp in " + d.path() +
                         ": Permission denied\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(o.read("out"), "");
  });
}

TEST(SkevorProgram, FullOutputIsDiskFull) {
  // Small volumes fail at the final merge, a large one during the
  // conversion. Either way every volume is read as in a normal run, so
  // standard error differs from it only by the closing "Disk full".
  for (size_t repeat : {1, 4000}) {
    SCOPED_TRACE(repeat);
    TempDir d;
    std::string list = text(sample_lines());
    // Counting from 1, a repeat of 1 adds nothing and 4000 adds 3999 entries of 38 bytes, about
    // 152 KB.
    for (size_t i = 1; i < repeat; ++i) list += text({"--------", "INT 2F - MORE", "\tAX = 1234h"});
    d.write("INTERRUP.A", list);
    d.write("INTERRUP.B", text({"--------", "INT 30 - LAST", "text"}));
    RunResult normal = run_skevor(d);
    ASSERT_EQ(normal.status, 0);
    // Each write to /dev/full fails with ENOSPC. Buffered output meets the error only when it is
    // flushed, so the size of the list decides when the failure shows.
    RunResult r = run_in(d.path(), "{ " + skevor() + " >/dev/full; }");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, normal.err + "\n\nDisk full\n");
    EXPECT_TRUE(no_temp_files(d));
  }
}

TEST(SkevorProgram, FullTemporaryFileIsDiskFull) {
  // A menu file on a full device: its failed writes end the run too.
  for (const char* name : {"topic.tmp", "subtopic.tmp"}) {
    SCOPED_TRACE(name);
    TempDir d;
    d.write("INTERRUP.LST", text(sample_lines()));
    // Opening the name for writing follows the link to the device, so creation succeeds and the
    // writes fail.
    ASSERT_EQ(symlink("/dev/full", d.file(name).c_str()), 0);
    RunResult r = run_skevor(d);
    EXPECT_EQ(r.status, 1);
    EXPECT_GE(r.err.size(), 12u);
    // The ending is 12 characters long: two newlines, the nine of "Disk full" and one more
    // newline.
    EXPECT_EQ(r.err.substr(r.err.size() - 12), "\n\nDisk full\n");
    EXPECT_TRUE(no_temp_files(d));
  }
}

// A file that opens but fails when read (EIO) stands for a failing disk.
bool read_fails_with_eio(const char* path) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  char c;
  // errno has a meaning only after a failed call, so it is looked at second.
  bool eio = read(fd, &c, 1) < 0 && errno == EIO;
  close(fd);
  return eio;
}

TEST(SkevorProgram, ReadErrorIsNoSuccess) {
  // Reading /proc/self/mem from offset 0 asks for an unmapped address and gives EIO on Linux.
  // Where it does not, the test has no failing file to offer and is skipped.
  if (!read_fails_with_eio("/proc/self/mem")) GTEST_SKIP() << "no file that fails to read";
  struct Case {
    const char* unreadable;
    const char* message;
  };
  for (Case k : {Case{"INTERRUP.LST", "Cannot read interrup.lst\n"},
                 Case{"INTERRUP.B", "Cannot read interrup.b\n"},
                 Case{"GLOSSARY.LST", "Cannot read glossary.lst\n"}}) {
    SCOPED_TRACE(k.unreadable);
    TempDir d;
    // For a failing volume B there must be a good A and no INTERRUP.LST, which would win over the
    // volumes; C is there to show that reading stops. A failing companion needs a readable list,
    // and a failing INTERRUP.LST is itself the link made below.
    if (std::string(k.unreadable) == "INTERRUP.B") {
      d.write("INTERRUP.A", text(sample_lines()));
      d.write("INTERRUP.C", text({"never read after a failed volume"}));
    } else if (std::string(k.unreadable) != "INTERRUP.LST") {
      d.write("INTERRUP.LST", text(sample_lines()));
    }
    // /proc/self is resolved by the process that opens it, so skevor meets its own memory file,
    // not that of the test.
    ASSERT_EQ(symlink("/proc/self/mem", d.file(k.unreadable).c_str()), 0);
    RunResult r = run_skevor(d);
    EXPECT_EQ(r.status, 1);
    EXPECT_GE(r.err.size(), strlen(k.message));
    EXPECT_EQ(r.err.substr(r.err.size() - strlen(k.message)), k.message);
    EXPECT_EQ(r.err.find("interrup.c"), std::string::npos);
    EXPECT_TRUE(no_temp_files(d));
  }
}

TEST(SkevorProgram, ClosedStandardOutputIsAFailedWrite) {
  TempDir d;
  d.write("INTERRUP.LST", text(sample_lines()));
  // With descriptor 1 closed, the next file opened would get that number, and output meant for the
  // screen could go into it.
  RunResult r = run_in(d.path(), "{ " + skevor() + " >&-; }");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("\n\nDisk full\n"), std::string::npos);
  EXPECT_TRUE(no_temp_files(d));
  // The list must not have received any output through a reused descriptor.
  EXPECT_EQ(d.read("INTERRUP.LST"), text(sample_lines()));
}

TEST(SkevorProgram, BinaryGarbageIsConvertedWithoutHarm) {
  TempDir d;
  std::string junk;
  uint32_t seed = 7;
  for (int i = 0; i < 300000; ++i) {
    // The fixed seed and unsigned wrap-around modulo 2^32 give the same bytes in each run. The
    // first step turns 7 into 3429651764, whose bits 16 to 23 are 108, the letter "l".
    seed = seed * 1103515245u + 12345u;
    unsigned r = (seed >> 16) & 0xFF;
    // Now and then a divider and a title line, so that entries begin too.
    junk += r < 2 ? std::string("\n--------\nINT 2") : std::string(1, char(r == 0x1A ? 0 : r));
  }
  d.write("INTERRUP.LST", junk);
  RunResult r = run_skevor(d);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(".context List Categories\r\n"), std::string::npos);
  EXPECT_NE(r.out.find(".context IL0001\r\n"), std::string::npos);
  EXPECT_TRUE(no_temp_files(d));
}

TEST(SkevorProgram, ClosedPipeIsAFailedWrite) {
  TempDir d;
  std::string list = text(sample_lines());
  // 20000 entries of 38 bytes make 760,000 bytes, far more than a Linux pipe holds by default, so
  // skevor is still writing when head leaves.
  for (int i = 0; i < 20000; ++i) list += text({"--------", "INT 2F - MORE", "\tAX = 1234h"});
  d.write("INTERRUP.LST", list);
  // The pipeline's own status is that of head, so the status of skevor is saved in a file. The
  // expected 1 also rules out death by SIGPIPE, which the shell would record as 141.
  run_in(d.path(), "{ " + skevor() + " 2>err; echo $? >rc; } | head -c 10 >/dev/null");
  EXPECT_EQ(d.read("rc"), "1\n");
  EXPECT_NE(d.read("err").find("Disk full"), std::string::npos);
  EXPECT_TRUE(no_temp_files(d));
}

TEST(SkevorProgram, InterruptRemovesTemporaryFiles) {
  TempDir d;
  std::string fifo = d.file("INTERRUP.LST");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // A name that merely starts like a temporary file must survive the clean-up.
  d.write("topic.tmp.keep", "");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    // The child leaves by _exit, so a failed start cannot run the test program's exit handlers or
    // carry on with its tests.
    if (chdir(d.path().c_str()) != 0 || null < 0) _exit(127);
    dup2(null, 1);
    dup2(null, 2);
    std::string prog = program();
    execl(prog.c_str(), "skevor", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The list stays open while the signal arrives: the run is mid-way.
  int w = -1;
  for (int i = 0; i < 1000 && w < 0; ++i) {
    // A non-blocking open of a FIFO for writing fails until a reader has it open. Success
    // therefore shows that skevor has opened its list; the loop allows 1000 waits of 10 ms, about
    // 10 seconds.
    w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (w < 0) usleep(10000);
  }
  ASSERT_GE(w, 0);
  std::string start = text({"header", "--------", "INT 21 - A", "\tAH = 00h"});
  ASSERT_EQ(write(w, start.data(), start.size()), ssize_t(start.size()));
  // Waits for the second menu file, again for up to about 10 seconds, so that the signal finds
  // both files in place.
  for (int i = 0; i < 1000 && !d.exists("subtopic.tmp"); ++i) usleep(10000);
  EXPECT_TRUE(d.exists("topic.tmp"));
  kill(pid, SIGINT);
  int status = 0;
  // The writing end is closed only after the wait. Closing it earlier would give skevor an end of
  // file, and it could finish normally instead of being interrupted.
  waitpid(pid, &status, 0);
  close(w);
  // The program must catch the signal, clean up and exit with 1; ending by the signal itself would
  // fail here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_TRUE(no_temp_files(d));
  EXPECT_TRUE(d.exists("topic.tmp.keep"));
}
