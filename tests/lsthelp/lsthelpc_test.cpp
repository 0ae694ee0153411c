// Whole-program tests of lsthelpc: command line, prompts, console output,
// run-time errors and their exit codes.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace {

using testing_support::run_in;
using testing_support::RunResult;
using testing_support::TempDir;

// Single quotes keep the path whole, since each run is a shell command line to which file names
// and redirections are added. The tests run lsthelpc in a fresh temporary directory and compare
// exit status, console text and converted file. kList, kConverted and kConsole belong together: a
// change to the list must be carried into the other two.
std::string Lsthelpc() { return "'" + testing_support::bin_dir() + "/lsthelpc'"; }

// Two entries of 21h, one referring to the other.
const std::string kList =
    "A small list\r\n"
    "----------214B00-----------------------------\r\n"
    "INT 21 - DOS 2+ - EXEC\r\n"
    "SeeAlso: AH=4Ch\r\n"
    "----------214C-------------------------------\r\n"
    "INT 21 - DOS 2+ - EXIT\r\n";

// Entries take topic numbers in list order, here 1 and 2; the menu of INT 21 takes the next, 3,
// though it is written first. !INDEX 33 is 21h in decimal. The literals are split after \x04 and
// \x05 because a hex escape takes every hex digit that follows: \x041 would be one character.
const std::string kConverted =
    "!WIDTH 76\r\n!NOWRAP\r\n"
    "!TOPIC 3 INT 21\r\n!INDEX 33\r\n"
    "\x04" "1\x05" "AX=4B00 DOS 2+ - EXEC \x05\r\n"
    "\x04" "2\x05" "AX=4C00 DOS 2+ - EXIT \x05\r\n"
    "!TOPIC 1 INT = 21 / AX = 4B00\r\n!NOINDEX\r\nDOS 2+ - EXEC\r\n"
    "SeeAlso : \r\n  \x04" "2\x05" "AX=4C00\x05\r\n"
    "!TOPIC 2 INT = 21 / AX = 4C00\r\n!NOINDEX\r\nDOS 2+ - EXIT\r\n";

// Both passes count the 6 lines of kList. The highest number printed is one less than the last
// menu's topic: 2 here with menu 3, and 5 in the older-form test with menu 6.
const std::string kConsole = "Pass 1 :\n      6\nPass 2 :\n      6\nHighest Topic number :2\n";

TEST(LsthelpcTest, NamesOnTheCommandLineAskNothing) {
  TempDir dir;
  dir.write("INTERRUP.LST", kList);
  RunResult r = run_in(dir.path(), Lsthelpc() + " INTERRUP.LST OUT.TXT </dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kConsole);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.read("OUT.TXT"), kConverted);

  // The input is found without regard to case; LF-only lines read alike.
  std::string lf = kList;
  for (size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.replace(p, 2, "\n");
  dir.write("INTERRUP.LST", lf);
  r = run_in(dir.path(), Lsthelpc() + " interrup.lst out2.txt </dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("out2.txt"), kConverted);
}

TEST(LsthelpcTest, MissingNamesAreAskedFor) {
  TempDir dir;
  dir.write("in.lst", kList);
  mkdir(dir.file("sub").c_str(), 0777);
  dir.write("answers", "missing.lst\n\nsub\nin.lst\nout.txt\n");
  // Standard output is no terminal here, so the questions go to standard error.
  RunResult r = run_in(dir.path(), Lsthelpc() + " <answers");
  EXPECT_EQ(r.status, 0);
  // The answers appear here because the program writes them out itself; input from a file has no
  // terminal to echo it.
  EXPECT_EQ(r.err,
            "Input File : missing.lst\nFile doesn't seem to exist\n"
            "Input File : \nFile doesn't seem to exist\n"
            "Input File : sub\nFile doesn't seem to exist\n"
            "Input File : in.lst\nOutput File : out.txt\n");
  EXPECT_EQ(r.out, kConsole);
  EXPECT_EQ(dir.read("out.txt"), kConverted);

  // Only the output name missing.
  dir.write("answers", "out2.txt\n");
  r = run_in(dir.path(), Lsthelpc() + " in.lst <answers");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Output File : out2.txt\n");
  EXPECT_EQ(r.out, kConsole);
  EXPECT_EQ(dir.read("out2.txt"), kConverted);
}

TEST(LsthelpcTest, EndOfInputWhileAskingForTheInputEndsTheRun) {
  TempDir dir;
  dir.write("answers", "missing.lst\n");
  RunResult r = run_in(dir.path(), Lsthelpc() + " <answers");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "Input File : missing.lst\nFile doesn't seem to exist\nInput File : \n"
            "No input file named before the end of the input\n");
  EXPECT_EQ(r.out, "");
}

TEST(LsthelpcTest, EmptyOutputNameWritesTheTextToStandardOutput) {
  TempDir dir;
  dir.write("in.lst", kList);
  RunResult r = run_in(dir.path(), Lsthelpc() + " in.lst '' </dev/null");
  EXPECT_EQ(r.status, 0);
  // Everything but the converted text keeps clear of standard output.
  EXPECT_EQ(r.out, kConverted);
  // An empty argument counts as no name, so the question is still asked. The end of the input then
  // gives an empty name, which means standard output, where for the input file it would end the
  // run.
  EXPECT_EQ(r.err, "Output File : \n" + kConsole);

  // A closed pipe on the output is a failed write.
  std::string big;
  // substr(14) drops the header line, 12 characters and CR LF. The copies make over half a
  // megabyte, so lsthelpc is still writing when head leaves after one byte.
  for (int i = 0; i < 4000; ++i) big += kList.substr(14);
  dir.write("big.lst", big);
  // pipefail hands on lsthelpc's status instead of head's 0. The 101 also shows that SIGPIPE does
  // not kill the program, which would give 141 and no message.
  r = run_in(dir.path(), "bash -c \"set -o pipefail; " + Lsthelpc() + " big.lst '' </dev/null | head -c 1 >/dev/null\"");
  EXPECT_EQ(r.status, 101);
  EXPECT_NE(r.err.find("Runtime error 101: disk write error: standard output\n"), std::string::npos) << r.err;
}

TEST(LsthelpcTest, RejectedEntriesAreReportedOnTheConsole) {
  TempDir dir;
  dir.write("in.lst", "----------2G\r\nINT 2G - bad\r\n" + kList.substr(14));
  RunResult r = run_in(dir.path(), Lsthelpc() + " in.lst out.txt </dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Pass 1 :\nError on line 2\n      7\nPass 2 :\n      7\nHighest Topic number :3\n");
}

// A list in the older form, its output worked out by hand: dividers with a
// category letter are text, a rejected entry is text of the topic before it,
// a 45-hyphen line drops the text up to the next entry, and references
// resolve within the current interrupt and across to another one.
TEST(LsthelpcTest, OlderFormListConvertsByteForByte) {
  TempDir dir;
  dir.write("old.lst",
            "Interrupt List header\r\n"
            "second header line\r\n"
            "----------1000-------\r\n"
            "INT 10 - VIDEO - SET VIDEO MODE\r\n"
            "\tAH = 00h\r\n"
            "SeeAlso: AH=0Fh,INT 21/AH=4Ch\"exit\"\r\n"
            "--------V-100F-------\r\n"
            "INT 10 - VIDEO - GET MODE\r\n"
            "Notes: a note\r\n"
            "----------100F-------\r\n"
            "INT 10 - VIDEO - GET CURRENT VIDEO MODE\r\n"
            "Note\ttab\r\n"
            "----------1G---------\r\n"
            "INT 1G - bad\r\n"
            "text after bad\r\n" +
                std::string(45, '-') +
                "\r\n"
                "skipped stuff\r\n"
                "----------214C-------\r\n"
                "INT 21 - DOS - TERMINATE \"exit\"\r\n"
                "SeeAlso: AH=00h, INT 10/AH=0Fh\r\n"
                "NOTE: upper\r\n");
  // Topic numbers for the checks below: 1 is 1000, 2 is 100F, 3 is spent on the rejected 1G, 4 is
  // 214C, and the two menus get 5 and 6. The V-100F divider is text and takes none.
  RunResult r = run_in(dir.path(), Lsthelpc() + " old.lst old.txt </dev/null");
  EXPECT_EQ(r.status, 0);
  // The one divider line with a category letter earns the closing note.
  EXPECT_EQ(r.out,
            "Pass 1 :\nError on line 14\n     21\nPass 2 :\n     21\nHighest Topic number :5\n"
            "Note: 1 divider line carries a category letter and was read as text; this converter reads "
            "the older form of the list (see README)\n");
  // Tabs are filled up to the next multiple of eight: eight blanks before AH, four after Note.
  // Notes is marked up to its colon, Note without a colon to the end of the line, NOTE in capitals
  // not at all. AH=00h under INT 21 links to 0, because a reference without INT looks in its own
  // interrupt alone and only INT 10 has 0000.
  EXPECT_EQ(dir.read("old.txt"),
            "!WIDTH 76\r\n!NOWRAP\r\n"
            "!TOPIC 5 INT 10\r\n!INDEX 16\r\n"
            "\x04" "1\x05" "AX=0000 VIDEO - SET VIDEO MODE \x05\r\n"
            "\x04" "2\x05" "AX=0F00 VIDEO - GET CURRENT VIDEO MODE \x05\r\n"
            "!TOPIC 1 INT = 10 / AX = 0000\r\n!NOINDEX\r\nVIDEO - SET VIDEO MODE\r\n"
            "        AH = 00h\r\n"
            "SeeAlso : \r\n"
            "  \x04" "2\x05" "AX=0F00\x05\r\n"
            "  \x04" "4\x05" "INT 21 AX=4C00 exit\x05\r\n"
            "--------V-100F-------\r\n"
            "INT 10 - VIDEO - GET MODE\r\n"
            "\x01" "Notes\x01: a note\r\n"
            "!TOPIC 2 INT = 10 / AX = 0F00\r\n!NOINDEX\r\nVIDEO - GET CURRENT VIDEO MODE\r\n"
            "\x01" "Note    tab\x01\r\n"
            "----------1G---------\r\n"
            "INT 1G - bad\r\n"
            "text after bad\r\n"
            "!TOPIC 6 INT 21\r\n!INDEX 33\r\n"
            "\x04" "4\x05" "AX=4C00 DOS - TERMINATE \"exit\" \x05\r\n"
            "!TOPIC 4 INT = 21 / AX = 4C00\r\n!NOINDEX\r\nDOS - TERMINATE \"exit\"\r\n"
            "SeeAlso : \r\n"
            "  \x04" "0\x05" "AX=0000\x05\r\n"
            "  \x04" "2\x05" "INT 10 AX=0F00\x05\r\n"
            "NOTE: upper\r\n");
}

TEST(LsthelpcTest, InputOutputErrorsEndWithTheirRuntimeErrorNumber) {
  TempDir dir;
  dir.write("in.lst", kList);
  mkdir(dir.file("sub").c_str(), 0777);
  // A hard link is the same file under another name, so comparing names would not be enough to
  // protect the input.
  link(dir.file("in.lst").c_str(), dir.file("same.lst").c_str());
  struct Case {
    std::string args, message;
    int status;
  } cases[] = {
      {"missing.lst out.txt", "Runtime error 2: file not found: missing.lst\n", 2},
      {"nodir/in.lst out.txt", "Runtime error 3: path not found: nodir/in.lst\n", 3},
      {"sub out.txt", "Runtime error 5: file access denied: sub\n", 5},
      {"in.lst nodir/out.txt", "Runtime error 3: path not found: nodir/out.txt\n", 3},
      {"in.lst sub", "Runtime error 5: file access denied: sub\n", 5},
      {"in.lst /dev/full", "Pass 1 :\n      6\nPass 2 :\nRuntime error 101: disk write error: /dev/full\n", 101},
      {"in.lst in.lst", "Runtime error 5: file access denied: in.lst\n", 5},
      {"in.lst same.lst", "Runtime error 5: file access denied: same.lst\n", 5},
      {"/proc/self/mem mem.txt", "Pass 1 :\nRuntime error 100: disk read error: /proc/self/mem\n", 100},
      {"in.lst ./sub/../IN.LST", "", 0},  // another name: a new file
  };
  // The status equals the number in the message. /dev/full opens but takes no data and
  // /proc/self/mem opens but cannot be read at its start, so these two fail only after a pass is
  // announced.
  for (const Case& c : cases) {
    RunResult r = run_in(dir.path(), Lsthelpc() + " " + c.args + " </dev/null");
    EXPECT_EQ(r.status, c.status) << c.args;
    // The last case succeeds: an output name keeps its case as typed, so IN.LST is created beside
    // in.lst.
    if (c.status) {
      EXPECT_EQ(r.out, c.message) << c.args;
    }
  }
  EXPECT_EQ(dir.read("in.lst"), kList);
  EXPECT_FALSE(dir.exists("out.txt"));
}

TEST(LsthelpcTest, ReadOnlyOutputIsAccessDenied) {
  std::string lsthelpc = "'" + testing_support::runnable_by_all(testing_support::bin_dir() + "/lsthelpc") + "'";
  // Permission bits do not hold root back: run as root, the 0444 file would open for writing.
  testing_support::run_unprivileged([&] {
    TempDir dir;
    dir.write("in.lst", kList);
    dir.write("ro.txt", "");
    ASSERT_EQ(chmod(dir.file("ro.txt").c_str(), 0444), 0);
    RunResult r = run_in(dir.path(), lsthelpc + " in.lst ro.txt </dev/null");
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.out, "Runtime error 5: file access denied: ro.txt\n");
    EXPECT_EQ(dir.read("ro.txt"), "");
  });
}

TEST(LsthelpcTest, ClosedStandardStreamsKeepTheConsoleOutOfTheFiles) {
  TempDir dir;
  dir.write("in.lst", kList);
  // A closed stream's number would go to the next file opened: with standard
  // input and output closed, the output file would get descriptor 1.
  RunResult r = run_in(dir.path(), "(" + Lsthelpc() + " in.lst out.txt <&- >&- 2>&-)");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("out.txt"), kConverted);
  EXPECT_EQ(dir.read("in.lst"), kList);

  // The converted text for a closed standard output cannot be written.
  r = run_in(dir.path(), "(" + Lsthelpc() + " in.lst '' <&- >&-)");
  // Standard error stays open this time so that the message can be read.
  EXPECT_EQ(r.status, 101);
  EXPECT_NE(r.err.find("Runtime error 101: disk write error: standard output\n"), std::string::npos) << r.err;
  EXPECT_EQ(dir.read("in.lst"), kList);
}

TEST(LsthelpcTest, GarbageAndHugeLinesAreReadSafely) {
  TempDir dir;
  std::string garbage;
  // 251 is prime, so every 251 steps yield all values from 0 to 250, NUL, LF and CR among them.
  // The product stays below 1.6 billion; past about 271,000 rounds it would overflow an int.
  for (int i = 0; i < 200000; ++i) garbage.push_back(char((i * 7919) % 251));
  dir.write("garbage.lst", "----------21\r\n" + garbage + std::string(1 << 20, 'x'));
  RunResult r = run_in(dir.path(), Lsthelpc() + " garbage.lst out.txt </dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir.read("out.txt").substr(0, 22), "!WIDTH 76\r\n!NOWRAP\r\n!T");
}

TEST(LsthelpcTest, CounterRewritesItselfOnATerminal) {
  TempDir dir;
  dir.write("in.lst", kList);
  // script(1) gives the program a terminal; its input is closed at once.
  RunResult r = run_in(dir.path(), "script -qec \"" + Lsthelpc() + " in.lst out.txt\" /dev/null </dev/null");
  if (r.status == 127) GTEST_SKIP() << "no script(1)";
  EXPECT_EQ(r.status, 0);
  // The program ends the counter with a bare CR, and the terminal turns the LF after it into CR
  // LF, hence CR CR LF.
  EXPECT_NE(r.out.find("Pass 1 :\r\n      6\r\r\nPass 2 :\r\n      6\r\r\nHighest Topic number :2"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(dir.read("out.txt"), kConverted);
}

}  // namespace
