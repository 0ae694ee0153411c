// Whole-program tests of lst2ng with its keys from standard input: the
// scripted run on a multi-volume list, the dialogue's transcript, quitting,
// and every way a run can fail.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/lst2ng/fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::run_in;
using testing_support::RunResult;
using testing_support::TempDir;
using namespace lst2ng_fixture;

// Runs the built program through a shell in a fresh temporary directory, feeds it key presses on
// standard input and checks its exit status, both output streams and the files it leaves. Most
// tests follow one path: WriteSource() fills "src", mkdir makes "out", the keys answer the
// questions in order, and ExpectTheGuide() or FilesIn() inspects "out". The keys are Y, the source
// directory, the output directory, a heading style and one key to start. The single quotes around
// the path keep a directory name with spaces in one piece.
std::string Lst2ng() { return "'" + testing_support::bin_dir() + "/lst2ng'"; }

// Runs lst2ng in `dir` with `keys` on standard input.
RunResult RunWithKeys(const TempDir& dir, const std::string& keys) {
  // The keys go through a file so that control characters such as Esc need no shell quoting. The
  // file lies beside "src" and "out", so it does not appear in a listing of either.
  dir.write("keys", keys);
  return run_in(dir.path(), Lst2ng() + " <keys");
}

// Compared character for character, so its spelling and spacing must stay exactly as the program
// prints them. "<author line>" is what MaskAuthor() puts in for the second line. A run that is
// declined at the first question prints this text and nothing more.
const std::string kExplanation =
    "Quistvar's Text Format to .NG Format       Version  1.10\n"
    "<author line>\n"
    "\n"
    "Note that this program does NOT convert directly to .NG format, it converts\n"
    "the files to a new text format so that they can be compiled with the Norton\n"
    "Guides Compiler.  You thus require the Norton Guides Compiler to convert the\n"
    "files.  If you do not have this program, Quistvar's list is available in .NG\n"
    "format already.  It should be at the same FTP site where you obtained this\n"
    "file.\n"
    "\n"
    "Also note that the process requires 12 megabytes of free disk space.\n"
    "The program will run about 10 times faster if you use the SmartDrv write cache.\n"
    "For further details, please see the documentation.\n"
    "\n"
    "If you don't want GLOSSARY.LST, PORTS.LST, 86BUGS.LST and MEMORY.LST\n"
    "included, delete them before running this program and they will not be included\n"
    "in the .NG file.\n"
    "\n"
    "Copy your CONVERT.TXT file to the directory with the INTERUPT.? files.\n"
    "\n"
    "* This program has only been tested on release 38 files, but it might work on\n"
    "  other releases too.\n"
    "\n"
    "Do you want to continue  (Y)es (N)o  ?\n";

// Follows the echo of the output directory in the transcript. The tests that complete a run pick
// style 3, the one the headings in the fixture are worked out for.
const std::string kStyleMenu =
    "Select a style for the headings:\n"
    "\n"
    "  xx is the Interrpt Number, yy the Function Number, zz is the Subfunction\n"
    "  Number and cc are the code letters found after the Interrupt Number in\n"
    "  Quistvar's List.  Format 2 is how it appears in Quistvar's List.\n"
    "\n"
    "  1. Int xx Description\n"
    "  2. Int xx cc - Description\n"
    "  3. Int xx Fn yyzz cc - Description\n"
    "  4. Int xx, yyzz (cc) - Description\n"
    "  5. Int xxyyzz cc - Description\n"
    "\n"
    "  U. User defined style\n"
    "\n";

// Printed only after a complete conversion; the failure test relies on its first word being
// absent.
const std::string kClosing =
    "Complete.\n"
    "\n"
    "Now, go to the output directory and type CQV to compile the database.\n"
    "The database will be around 4 megabytes when complete.\n"
    "\n"
    "Make sure the NGC (Norton Guides Compiler) and the NGML (Norton Guides\n"
    "Menu Linker) programs are on the path (or setup a batch file).\n"
    "\n";

// The banner's second line names the author in words of its own.
std::string MaskAuthor(std::string out) {
  // Replaces what lies between the first and second newline and keeps both, so the later lines
  // still match. Output without a newline comes back unchanged.
  size_t first = out.find('\n');
  if (first != std::string::npos) {
    size_t second = out.find('\n', first + 1);
    out.replace(first + 1, second - first - 1, "<author line>");
  }
  return out;
}

TEST(Lst2ngProgram, TheScriptedRunMakesTheWholeGuide) {
  TempDir dir;
  WriteSource(dir, "src");
  mkdir(dir.file("out").c_str(), 0777);
  // The doubled backslash leaves \r for the shell's printf, which turns it into the carriage
  // return that ends each directory name. The space after 3 is the key that starts the conversion.
  // The --help text must show this same pipeline, so this run also proves that example.
  RunResult r = run_in(dir.path(), "printf 'Ysrc\\rout\\r3 ' | " + Lst2ng());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ExpectTheGuide(dir);
  // The transcript includes the directory names as the program echoes them, so a change in the
  // echo or in the empty lines between prompts fails here.
  EXPECT_EQ(MaskAuthor(r.out),
            kExplanation +
                "Specify the directory where this program and the original text files\n"
                "are to be found.\n\nsrc\n\n\n"
                "Specify the output directory for the new text files which need compiling.\n\n"
                "out\n" +
                kStyleMenu + "\n\n\n\nPress any key to start the process or [Esc] to quit to DOS.\n" +
                "Converting Quistvar's list:\n\n" + ExpectedProgress() + kClosing);
}

TEST(Lst2ngProgram, LineFeedsAndCrLfPairsAreEnterToo) {
  // In the second script CR LF has to count as one Enter; otherwise the LF after "src" would be
  // taken as an answer to the output directory question. It also gives that directory a trailing
  // slash. In both scripts the Enter after 3 serves as the key that starts the run.
  for (const char* keys : {"Ysrc\nout\n3\n", "Ysrc\r\nout/\r\n3\r\n"}) {
    TempDir dir;
    WriteSource(dir, "src");
    mkdir(dir.file("out").c_str(), 0777);
    RunResult r = RunWithKeys(dir, keys);
    EXPECT_EQ(r.status, 0) << r.err;
    ExpectTheGuide(dir);
  }
}

TEST(Lst2ngProgram, FilesAreFoundInAnyCase) {
  TempDir dir;
  for (const auto& [name, text] : SourceFiles()) {
    std::string lower = name;
    // tolower() is defined only for EOF and values that fit an unsigned char, hence the cast
    // before the call.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    dir.write(lower, text);
  }
  mkdir(dir.file("out").c_str(), 0777);
  RunResult r = RunWithKeys(dir, "Y\rout\r3 ");  // the source is the current directory
  EXPECT_EQ(r.status, 0) << r.err;
  ExpectTheGuide(dir);
}

TEST(Lst2ngProgram, NoOrEscAtTheFirstQuestionWritesNothing) {
  // The last script has valid answers after a stray x. The x alone must end the run, not be
  // skipped until the Y arrives.
  for (const char* keys : {"N", "n", "\x1b", "xYsrc\rout\r3 "}) {
    TempDir dir;
    WriteSource(dir, "src");
    mkdir(dir.file("out").c_str(), 0777);
    RunResult r = RunWithKeys(dir, keys);
    EXPECT_EQ(r.status, 0) << keys;
    EXPECT_EQ(MaskAuthor(r.out), kExplanation) << keys;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(FilesIn(dir.file("out")).empty());
  }
  // Esc at the last confirmation.
  TempDir dir;
  WriteSource(dir, "src");
  mkdir(dir.file("out").c_str(), 0777);
  // Here all questions are answered and only the start key is refused. Quitting is not an error,
  // so the status is still 0.
  RunResult r = RunWithKeys(dir, "Ysrc\rout\r3\x1b");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(FilesIn(dir.file("out")).empty());
}

TEST(Lst2ngProgram, TheEndOfTheInputBeforeTheQuestionsAreAnsweredWritesNothing) {
  // Each script stops at a different point: before the first answer, before the source, within the
  // output name, before the style, after a 7 that the menu does not offer, and before the start
  // key. Unlike quitting, running out of input gives status 1.
  for (const char* keys : {"", "Y", "Ysrc\rou", "Ysrc\rout\r", "Ysrc\rout\r7", "Ysrc\rout\r3"}) {
    TempDir dir;
    WriteSource(dir, "src");
    mkdir(dir.file("out").c_str(), 0777);
    RunResult r = RunWithKeys(dir, keys);
    EXPECT_EQ(r.status, 1) << keys;
    EXPECT_EQ(r.err,
              "lst2ng: standard input ended before the questions were answered\n"
              "lst2ng: nothing was written\n")
        << keys;
    EXPECT_TRUE(FilesIn(dir.file("out")).empty());
    // Even a half-typed name such as "ou" must be closed with a newline, so that whatever the
    // terminal shows next starts on its own line.
    EXPECT_EQ(r.out.back(), '\n');
  }
}

TEST(Lst2ngProgram, FailuresEndTheRunWithAMessage) {
  struct Case {
    // Names the case in the failure messages.
    const char* what;
    const char* setup;  // shell commands run in the fixture directory first
    // The whole of standard error, not a part of it, so both lines have to match exactly.
    const char* message;
    // False where the run must fail before it leaves any output; the loop then checks that QVINT
    // does not exist. The two /dev/full cases set it to true: opening that device works but
    // writing to it reports a full disk, so the run fails partway.
    bool written;
  } cases[] = {
      {"no INTERRUP.A", "rm src/INTERRUP.A",
       "lst2ng: cannot open src/INTERRUP.A: No such file or directory\n"
       "lst2ng: nothing was written\n",
       false},
      {"INTERRUP.A a directory", "rm src/INTERRUP.A && mkdir src/INTERRUP.A",
       "lst2ng: cannot open src/INTERRUP.A: Is a directory\nlst2ng: nothing was written\n", false},
      {"no output directory", "rmdir out",
       "lst2ng: cannot create out/QVINT: No such file or directory\n"
       "lst2ng: nothing was written\n",
       false},
      {"output directory a file", "rmdir out && touch out",
       "lst2ng: cannot create out/QVINT: Not a directory\n"
       "lst2ng: nothing was written\n",
       false},
      {"a full disk", "ln -s /dev/full out/QV005",
       "lst2ng: cannot write out/QV005: No space left on device\n"
       "lst2ng: the conversion did not complete\n",
       true},
      {"a full disk at the end", "ln -s /dev/full out/CQV.BAT",
       "lst2ng: cannot write out/CQV.BAT: No space left on device\n"
       "lst2ng: the conversion did not complete\n",
       true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteSource(dir, "src");
    mkdir(dir.file("out").c_str(), 0777);
    // If the setup fails, the case would test something else, so ASSERT leaves the whole test at
    // once, with the remaining cases not run.
    ASSERT_EQ(run_in(dir.path(), c.setup).status, 0) << c.what;
    RunResult r = RunWithKeys(dir, "Ysrc\rout\r3 ");
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.err, c.message) << c.what;
    EXPECT_EQ(r.out.find("Complete."), std::string::npos) << c.what;
    if (!c.written) {
      EXPECT_TRUE(!dir.exists("out/QVINT")) << c.what;
    }
  }
  // Permission bits do not stop root from writing, so this part makes sense only for an ordinary
  // user.
  if (geteuid() != 0) {
    TempDir dir;
    WriteSource(dir, "src");
    // Mode 0555 lets the directory be listed and entered, but no file can be created in it.
    mkdir(dir.file("out").c_str(), 0555);
    RunResult r = RunWithKeys(dir, "Ysrc\rout\r3 ");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "lst2ng: cannot create out/QVINT: Permission denied\n"
              "lst2ng: the conversion did not complete\n");
  }
}

TEST(Lst2ngProgram, HelpAndVersion) {
  TempDir dir;
  // With /dev/null as input, a program that wrongly went on to the questions would meet the end of
  // input instead of waiting for keys.
  RunResult r = run_in(dir.path(), Lst2ng() + " --version </dev/null");
  EXPECT_EQ(r.status, 0);
  // rfind() with position 0 can match only at the very start, so this checks the beginning of the
  // output and leaves the rest of the line free.
  EXPECT_EQ(r.out.rfind("lst2ng 1.10 (interrupt list tools ", 0), 0u) << r.out;
  r = run_in(dir.path(), Lst2ng() + " --help </dev/null");
  EXPECT_EQ(r.status, 0);
  for (const char* part : {"Usage: lst2ng", "INTERRUP.A", "QVINT", "CQV.BAT", "CONVERT.TXT",
                           "interactive", "printf 'Ysrc\\rout\\r3 ' | lst2ng", "man lst2ng"}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
  }
  // The directory started out empty, so this shows that neither option leaves a file behind.
  EXPECT_TRUE(FilesIn(dir.path()).empty());
}

}  // namespace
