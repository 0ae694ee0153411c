// Whole runs of build/bin/tolvarin on small lists.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

using testing_support::RunResult;
using testing_support::TempDir;

namespace {

// Expects text with bare LF line ends. A CR already there is kept, so "a\r\n" would become
// "a\r\r\n"; the expected texts passed in must be stored with LF only.
std::string Crlf(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += "\r\n";
    else out.push_back(c);
  }
  return out;
}

std::string ReplaceAll(std::string s, const std::string& what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that itself contains `what` is
  // not replaced again. `what` must not be empty: an empty string is found at every position and
  // the loop would not end.
  for (size_t at = 0; (at = s.find(what, at)) != std::string::npos; at += with.size())
    s.replace(at, what.size(), with);
  return s;
}

// Turns "compiled 2001-02-03 - 9:05." into "compiled STAMP.", since the time of the run differs
// each time. Only the program's output goes through this, so an expected file must hold the
// literal word STAMP. The hour may have one or two digits.
std::string MaskStamp(const std::string& s) {
  return std::regex_replace(s, std::regex("compiled \\d{4}-\\d\\d-\\d\\d - \\d{1,2}:\\d\\d\\."),
                            "compiled STAMP.");
}

// The program under test, as the build names it.
std::string Tolvarin() { return std::string("'") + TOLVARIN_BIN + "'"; }

// Braces balance outside escapes, and never close more than they opened.
bool BracesBalanced(const std::string& rtf) {
  int depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      ++i;
    } else if (rtf[i] == '{') {
      ++depth;
    } else if (rtf[i] == '}') {
      // Stops at the first surplus closing brace. Without this "}{" would pass, because its total
      // is 0 as well.
      if (--depth < 0) return false;
    }
  }
  return depth == 0;
}

// Checks an RTF file with the outside reader unrtf and returns its text.
std::string CheckedByUnrtf(const TempDir& d, const std::string& path) {
  // The path is used twice, by the shell inside the directory of `d` and below by the test process
  // from its own working directory. It has to be absolute to name the same file both times.
  RunResult r = testing_support::run_in(d.path(), "unrtf --text '" + path + "'");
  EXPECT_EQ(r.status, 0) << path;
  // A warning from unrtf fails the test even when its exit code is 0.
  EXPECT_EQ(r.err, "") << path;
  EXPECT_TRUE(BracesBalanced(TempDir::read_file(path))) << path;
  return r.out;
}

// The braces, the backslash and the byte 0x82 are there because the first two need escaping in RTF
// and the third lies outside ASCII. #0123 points to a table that is in volume B, so the reference
// crosses volumes, and #01234 shares its first digits. Both volumes feed the comparison with the
// expected files, so a change here can call for new expected files.
const char* const kVolumeA =
    "Interrupt List\t\tRelease 61\r\n"
    "Copyright (c) 1989-2000 Quistvar\r\n"
    "See interrup.1st for details.\r\n"
    "--------!---FLAGS---------------------------------\r\n"
    "\tU - undocumented function, u - partially documented function\r\n"
    "--------!---CATEGORIES----------------------------\r\n"
    "\tD - DOS kernel, V - video, v - vendor specific\r\n"
    "--------V-10---------------------------------\r\n"
    "INT 10 - VIDEO - SET VIDEO MODE\r\n"
    "\tAH = 00h\r\n"
    "Return: nothing\r\n"
    "--------D-2130-------------------------------\r\n"
    "INT 21 - DOS 1+ - GET DOS VERSION\r\n"
    "\tAH = 30h\r\n"
    "Return: AL = major {x} \\ \x82\r\n"
    "SeeAlso: #0123,#01234\r\n";

// Holds Table 0123, to which both volumes refer, and a "!" section in the middle of the list
// rather than at its head. Its second entry has a category letter in lower case and a divider
// without a subfunction in the usual place.
const char* const kVolumeB =
    "Interrupt List, volume B\r\n"
    "second title line\r\n"
    "--------D-214400-----------------------------\r\n"
    "INT 21 U - DOS 2+ - IOCTL - GET DEVICE INFORMATION\r\n"
    "\tAX = 4400h\r\n"
    "(Table 0123)\r\n"
    "Bitfields for device information:\r\n"
    "--------!---Section-------\r\n"
    "dropped line\r\n"
    "--------v-2F--05-----------------------------\r\n"
    "INT 2F - EXAMPLE - FUNCTION FIVE\r\n"
    "Notes: see #0123\r\n";

// Lays out the tree that the larger tests run on: the input in list, the output in out, and the
// configuration in the directory the program is started from. The directories must be made first,
// because write() neither creates them nor reports that it failed.
void WriteFixture(const TempDir& d) {
  mkdir(d.file("list").c_str(), 0755);
  mkdir(d.file("out").c_str(), 0755);
  d.write("list/INTERRUP.A", kVolumeA);
  d.write("list/INTERRUP.B", kVolumeB);
  d.write("list/OVERVIEW.LST", "INT 21 - DOS FUNCTION CALLS\r\n");
  d.write("list/CATEGORY.KEY", "v - vendor\r\n");
  d.write("list/INTERRUP.1ST", "How to get the list\r\n\tby {mail}\r\n");
  d.write("list/memory.txt", "0000 vectors\r\n");
  d.write("TOLVARIN.CFG",
          "[OPTIONS]\r\nerrorLog=1\r\n"
          "[ALIAS]\r\nalVer=INT 21 30-- - DOS 1+ - GET DOS VERSION\r\n"
          "[WINDOWS]\r\nnumber=1\r\n"
          "[WINDOW 1]\r\ntitle=Memory Map\r\nid=idMem\r\nfile 1=memory.txt\r\n");
}

// A minimal list of one volume and the output directory.
void WriteSmallList(const TempDir& d, const std::string& body =
                                          "--------D-2130-------\r\nINT 21 - A\r\n") {
  // The output directory has to exist beforehand; FatalInputErrors shows that the program fails
  // with status 2 when it is gone.
  mkdir(d.file("out").c_str(), 0755);
  // Two title lines come before the body, so line n of `body` is line n + 2 of the file. The line
  // numbers in the expected messages of other tests depend on this.
  d.write("INTERRUP.A", "title\r\ntitle\r\n" + body);
}

// Names starting with a dot count too, because of -A. Only standard output is looked at, so a
// directory that does not exist also gives true.
bool OutEmpty(const TempDir& d) {
  RunResult r = testing_support::run_in(d.path(), "ls -A out");
  return r.out.empty();
}

}  // namespace

// Compares whole files byte for byte, after evening out what changes between runs: the compile
// stamp, the test directory and the elapsed time.
TEST(TolvarinRun, FixtureMatchesTheExpectedFiles) {
  TempDir d;
  WriteFixture(d);
  // Standard input is /dev/null so that a prompt meets the end of input instead of waiting for an
  // answer.
  RunResult r = testing_support::run_in(d.path(), Tolvarin() + " list out </dev/null");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string expected_dir = TOLVARIN_EXPECTED_DIR;
  for (const char* name :
       {"MERVAK.HPJ", "INDEX.RTF", "INT.RTF", "SUBINT.RTF", "MERVAK0.RTF", "MERVAK1.RTF"}) {
    // The expected files are kept with LF and with $DIR for the test directory. Both are turned
    // into what the program writes, so the comparison still checks the CR LF line ends of the
    // output.
    std::string expected =
        ReplaceAll(Crlf(TempDir::read_file(expected_dir + "/" + name)), "$DIR", d.path());
    EXPECT_EQ(MaskStamp(d.read(std::string("out/") + name)), expected) << name;
  }
  std::string console = std::regex_replace(r.out, std::regex("took \\d+ seconds"), "took 0 seconds");
  // Here the replacement goes the other way, from the real directory to $DIR. The console text is
  // compared without Crlf because it is expected to have plain LF line ends.
  console = ReplaceAll(console, d.path(), "$DIR");
  EXPECT_EQ(console, TempDir::read_file(expected_dir + "/console.txt"));
}

TEST(TolvarinRun, EveryRtfFileReadsBackWithItsText) {
  TempDir d;
  WriteFixture(d);
  ASSERT_EQ(testing_support::run_in(d.path(), Tolvarin() + " list out </dev/null").status, 0);
  // The texts are joined because the check below asks only that each phrase turns up somewhere,
  // not in which file.
  std::string all;
  for (const char* name : {"INDEX.RTF", "INT.RTF", "SUBINT.RTF", "MERVAK0.RTF", "MERVAK1.RTF"})
    all += CheckedByUnrtf(d, d.file(std::string("out/") + name));
  // The phrases with braces and a backslash come back unchanged only if the program escaped them
  // correctly and unrtf could undo it.
  for (const char* text : {"AL = major {x} \\", "GET DEVICE INFORMATION", "by {mail}",
                           "Category: D - DOS kernel", "0000 vectors", "undocumented function"})
    EXPECT_NE(all.find(text), std::string::npos) << text;
}

TEST(TolvarinRun, EveryIndexLayoutIsWellFormed) {
  // Each string may hold several options; the shell splits it, so "-2- -1" reaches the program as
  // two arguments.
  for (const char* options : {"-I4", "-I8", "-I16", "-2- -1", "-H- -Q- -S- -I16", "-2- -I4"}) {
    // A new directory for each layout, so that files left by an earlier one cannot satisfy the
    // checks.
    TempDir d;
    WriteFixture(d);
    RunResult r =
        testing_support::run_in(d.path(), Tolvarin() + " " + options + " list out </dev/null");
    ASSERT_EQ(r.status, 0) << options << r.out;
    for (const char* name : {"INDEX.RTF", "INT.RTF", "SUBINT.RTF", "MERVAK0.RTF", "MERVAK1.RTF"})
      CheckedByUnrtf(d, d.file(std::string("out/") + name));
  }
}

// Feeds the program very long lines and arbitrary bytes. It may accept or refuse them, but it must
// end by itself in time, and files from a successful run must still be well formed.
TEST(TolvarinRun, HostileInputEndsCleanlyAndQuickly) {
  std::string refs, flags, dashes, garbage;
  // Six characters 100000 times over, a single line of 600000 bytes once it is in the volume.
  for (int i = 0; i < 100000; ++i) refs += "#1234 ";
  for (int i = 0; i < 100000; ++i) dashes += " - x";
  flags = std::string(300000, 'U');
  unsigned seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    // Unsigned arithmetic wraps around by definition, so the fixed seed gives the same bytes in
    // every run and a failure can be repeated.
    seed = seed * 1103515245u + 12345u;
    char c = char(seed >> 16);
    // 0x1A is the DOS end-of-file mark. It is kept out so that a reader which honours it cannot
    // stop early and leave the rest of the bytes unread.
    garbage.push_back(c == '\x1A' ? 'x' : c);
  }
  TempDir d;
  WriteSmallList(d,
                 "--------!---FLAGS--------\r\n" + dashes + "\r\n"
                 "--------D-2130-------\r\nINT 21 " + flags + "\r\n" + refs + "\r\n"
                 "--------D-2131-------\r\nINT 21 - A" + dashes + "\r\n(Table " + refs + "\r\n");
  d.write("INTERRUP.B", "t\r\nt\r\n" + garbage);
  // When the time runs out, timeout exits with 124. That is neither 0 nor 1, so a hang fails the
  // next check, as does a death by signal, which shows up as 128 or more.
  RunResult r = testing_support::run_in(d.path(), "timeout 60 " + Tolvarin() + " . out </dev/null");
  EXPECT_TRUE(r.status == 0 || r.status == 1) << r.status;
  // Only a run that reports success has to leave complete files, so the braces are not checked
  // after status 1.
  if (r.status == 0) {
    for (const char* name : {"INDEX.RTF", "INT.RTF", "SUBINT.RTF", "MERVAK0.RTF"})
      EXPECT_TRUE(BracesBalanced(d.read(std::string("out/") + name))) << name;
  }
  // All the references of the long line survive, split into continuation lines.
  std::string body = d.read("out/MERVAK0.RTF");
  size_t links = 0;
  // Moving on by one byte is enough to count each link once, since the searched text cannot
  // overlap itself.
  for (size_t at = 0; (at = body.find("{\\uldb #1234}{\\v t1234}", at)) != std::string::npos; ++at) ++links;
  // 100000 references come from the line below the first INT 21 heading and another 100000 from
  // the line that starts with "(Table ".
  EXPECT_EQ(links, 200000u);  // the caption line is no caption, so its references count too
}

TEST(TolvarinRun, LostConsoleMessagesAreAWriteFailure) {
  TempDir d;
  // A full disk, and a pipe whose reader has gone (no death by SIGPIPE).
  for (const std::string& run : {"(" + Tolvarin() + " '?' >/dev/full; echo status $? >&2)",
                                 "( (sleep 0.2; " + Tolvarin() + " '?'; echo status $? >&2) | true)"}) {
    // run_in puts its redirections at the end of the command, so the outer parentheses are needed
    // to make them cover all of it, including the echo. In the second command the sleep gives
    // `true` time to exit, so that the program writes to a pipe without a reader.
    RunResult r = testing_support::run_in(d.path(), run);
    // The line "status 2" comes from the echo. Death by SIGPIPE would have shown as status 141
    // there, without the message.
    EXPECT_EQ(r.err, "TOLVARIN: input/output error: cannot write the console messages\nstatus 2\n") << run;
  }
}

TEST(TolvarinRun, ClosedConsoleStreamsNeverReachTheOutputFiles) {
  TempDir d;
  WriteFixture(d);
  // With descriptors 0 and 1 closed, the next files a process opens get those numbers. Console
  // text written to descriptor 1 could then land in an output file, which is what the grep below
  // looks for.
  RunResult r = testing_support::run_in(d.path(), "(" + Tolvarin() + " list out <&- >&-)");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "TOLVARIN: input/output error: cannot write the console messages\n");
  // The dots in the second pattern stand for the double quotes around TOLVARIN ?, which saves
  // another level of quoting. -l prints file names only, so empty output means that no file
  // matched.
  RunResult grep = testing_support::run_in(d.path(), "grep -l -r -e \"Processing :\" -e \"Use .TOLVARIN ?. for help\" out");
  EXPECT_EQ(grep.out, "");
}

TEST(TolvarinRun, LongPathsKeepTheirLength) {
  TempDir d;
  // Each part stays below the usual limit of 255 bytes for one name, while together they make 90 +
  // 1 + 90 = 181 characters, before the test directory and the file name are added.
  std::string deep = std::string(90, 's') + "/" + std::string(90, 't');
  ASSERT_EQ(testing_support::run_in(d.path(), "mkdir -p " + deep + "/list " + deep + "/out").status, 0);
  d.write(deep + "/list/INTERRUP.A", "t\r\nt\r\n--------D-2130-------\r\nINT 21 - A\r\n");
  RunResult r = testing_support::run_in(d.path(), Tolvarin() + " -F./" + deep + "/list/none.flt " +
                                                      deep + "/list " + deep + "/out </dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  // The filter was given as "./..." but is reported with its full path and without the "./". A
  // filter file that cannot be opened does not end the run: the status above is still 0.
  EXPECT_NE(r.out.find("Unable to open " + d.path() + "/" + deep + "/list/none.flt\n"),
            std::string::npos);
  EXPECT_NE(d.read(deep + "/out/MERVAK.HPJ").find("ROOT=" + d.path() + "/" + deep + "/out\r\n"),
            std::string::npos);
}

TEST(TolvarinRun, HelpRequest) {
  TempDir d;
  // The question mark is not quoted here. The directory is empty, so the shell finds no one-letter
  // name to put in its place and passes it on as it is. The extra arguments must not bring up the
  // error for too many parameters.
  RunResult r = testing_support::run_in(d.path(), Tolvarin() + " ? more args");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Use \"TOLVARIN ?\" for help.\n\nThis program converts the Interrupt List "
                       "written by Quistvar to a RTF-Format\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("read the KSD-OPT.TXT and KSD-CFG.TXT files.\n\n"), std::string::npos);
  for (const char* req : {"-?", "/?"})
    EXPECT_NE(testing_support::run_in(d.path(), Tolvarin() + " '" + req + "'").out.find("HC31.EXE MERVAK.HPJ"),
              std::string::npos);
}

TEST(TolvarinRun, OptionErrorsComeBeforeAnyFile) {
  // Pairs of arguments and the message expected for them; the message has to be the very end of
  // the output.
  const std::pair<std::string, std::string> cases[] = {
      {"-I3 . out", "Illegal index columns, only 1, 4, 8, or 16 accepted\n"},
      {"-Ifour . out", "Illegal index columns, only 1, 4, 8, or 16 accepted\n"},
      {"-x . out", "Unknown option: -x\n"},
      {"- . out", "Missing option after \"-\"\n"},
      {"-F . out", "No filter file name specified after \"-F\"\n"},
      {". out third", "Too many parameters: third\n"},
  };
  for (const auto& c : cases) {
    TempDir d;
    WriteSmallList(d);
    RunResult r = testing_support::run_in(d.path(), Tolvarin() + " " + c.first + " </dev/null");
    EXPECT_EQ(r.status, 1) << c.first;
    // The subtraction below is unsigned. With shorter output it would wrap round to a huge
    // position and substr would throw, so the test stops here first.
    ASSERT_GE(r.out.size(), c.second.size());
    EXPECT_EQ(r.out.substr(r.out.size() - c.second.size()), c.second) << c.first;
    // Shows that the options are checked before the program creates its first output file.
    EXPECT_TRUE(OutEmpty(d)) << c.first;
  }
  TempDir d;
  WriteSmallList(d);
  // The same limit applies to a column count from the configuration file, here with no -I option
  // at all.
  d.write("TOLVARIN.CFG", "[Options]\nindexColumns=3\n");
  RunResult r = testing_support::run_in(d.path(), Tolvarin() + " . out </dev/null");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Illegal index columns"), std::string::npos);
  EXPECT_TRUE(OutEmpty(d));
}

TEST(TolvarinRun, FatalInputErrors) {
  // One way to make a run fail. An empty `body` selects the default list rather than an empty
  // volume, and an empty `make` means that nothing needs preparing.
  struct Case {
    std::string body;
    const char* make;  // shell command run first, in the test directory
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"--------D-2G30-------\r\nINT 2G - X\r\n", "", 1,
       "Cannot interpret interrupt number in line 3: \"2G\".\nPlease correct the file and try "
       "again.\n"},
      {"", "rm INTERRUP.A", 1, "Unable to open INTERRUP file\n"},
      {"", "rmdir out", 2, "TOLVARIN: input/output error: out/MERVAK.HPJ: No such file or directory\n"},
      {"", "mkdir INTERRUP.B", 2, "TOLVARIN: input/output error: ./interrup.b: Is a directory\n"},
      {"", "ln -s /dev/full out/MERVAK0.RTF", 2,
       "TOLVARIN: input/output error: out/MERVAK0.RTF: No space left on device\n"},
      {"", "ln -s /dev/full out/INDEX.RTF", 2,
       "TOLVARIN: input/output error: out/INDEX.RTF: No space left on device\n"},
      {"", "ln -s /dev/full out/MERVAK.HPJ", 2,
       "TOLVARIN: input/output error: out/MERVAK.HPJ: No space left on device\n"},
      {"", "mkdir out/SUBINT.RTF", 1, "Error craeting out/SUBINT.RTF\n"},
  };
  for (const Case& c : cases) {
    TempDir d;
    if (c.body.empty()) WriteSmallList(d);
    else WriteSmallList(d, c.body);
    if (*c.make) {
      // Runs after the list is written, since some commands remove or add to what WriteSmallList
      // made. A failed preparation ends the whole test, as the case would otherwise prove nothing.
      ASSERT_EQ(testing_support::run_in(d.path(), c.make).status, 0);
    }
    RunResult r = testing_support::run_in(d.path(), Tolvarin() + " . out </dev/null");
    EXPECT_EQ(r.status, c.status) << c.make;
    ASSERT_GE(r.out.size(), c.message.size()) << r.out;
    // These messages are expected on standard output, those with status 2 included. Standard error
    // is used in the tests where the console itself is lost.
    EXPECT_EQ(r.out.substr(r.out.size() - c.message.size()), c.message) << c.make;
  }
}

TEST(TolvarinRun, SortingCheckWithOneAndFourColumns) {
  const std::string list =
      "--------D-2130-------\r\nINT 21 - A\r\n--------D-2000-------\r\nINT 20 - B\r\n";
  const std::string warning =
      "Inconsistent sorting in file interrup.a line 6\nINT 20 appears after INT 21\n";
  TempDir one;
  WriteSmallList(one, list);
  // With the default index the wrong order only brings a warning and the run succeeds. With -I4
  // the same list is refused with status 1.
  RunResult r = testing_support::run_in(one.path(), Tolvarin() + " . out </dev/null");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(warning + "It is recommended to correct the file.\n"), std::string::npos);
  TempDir four;
  WriteSmallList(four, list);
  r = testing_support::run_in(four.path(), Tolvarin() + " -I4 . out </dev/null");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find(warning +
                       "This can be tolerated only with a single column index.\n"
                       "Please correct the file and try again.\n"),
            std::string::npos);
}

TEST(TolvarinRun, PromptsForMissingDirectories) {
  TempDir d;
  WriteSmallList(d);
  mkdir(d.file("src").c_str(), 0755);
  ASSERT_EQ(testing_support::run_in(d.path(), "mv INTERRUP.A src/").status, 0);
  // No arguments, so both directories come from the pipe, one answer per line. The shell reports
  // the status of the last command in a pipeline, which is the program's, and run_in's
  // redirections apply to it too.
  RunResult r = testing_support::run_in(d.path(), "printf 'src\\nout\\n' | " + Tolvarin());
  EXPECT_EQ(r.status, 0) << r.out;
  // Off a terminal each prompt ends its line.
  EXPECT_NE(r.out.find("\nSource directory: \nDest. directory (has to be created in advance) : \n"
                       "Unable to open src/CATEGORY.KEY\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(d.exists("out/MERVAK0.RTF"));

  // An input at its end, or closed, gives empty answers: the current
  // directory, no waiting, and each prompt on a line of its own.
  for (const char* input : {"</dev/null", "<&-"}) {
    // Adds the kind of input to any failure message below, as the checks themselves do not name
    // it.
    SCOPED_TRACE(input);
    TempDir e;
    WriteSmallList(e);
    r = testing_support::run_in(e.path(), Tolvarin() + " " + input);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\n\nSource directory: \nDest. directory (has to be created in advance) : \n"
                         "Unable to open CATEGORY.KEY\n"),
              std::string::npos)
        << r.out;
    // An empty answer for the destination means the current directory, so the project file is
    // beside the list and not in out. The text is the full default project file: no build tags or
    // aliases, and a single MERVAK0.RTF for the one volume.
    EXPECT_EQ(e.read("MERVAK.HPJ"),
              Crlf("[OPTIONS]\nCONTENTS=CONTENTS\nCOMPRESS=NO\nREPORT=ON\nWARNING=2\nROOT=" + e.path() +
                   "\nCITATION=Copied from Quistvar's Interrupt List\n"
                   "COPYRIGHT=Help file layout made by TOLVARIN\n\n[CONFIG]\n"
                   "CreateButton(\"id_print\",\"&Print\",\"Print()\")\n"
                   "CreateButton(\"id_copy\",\"C&opy\",\"CopyTopic()\")\nBrowseButtons()\n"
                   "CreateButton(\"id_exit\",\"E&xit\",\"Exit()\")\n\n[WINDOWS]\n"
                   "main=\"Quistvar's Interrupt List\",,0,,\n\n[FILES]\nindex.rtf\nint.rtf\nsubint.rtf\n"
                   "MERVAK0.RTF\n"));
  }
}

TEST(TolvarinRun, ConfigurationBesideTheProgramAndInTheCurrentDirectory) {
  TempDir d;
  WriteSmallList(d);
  mkdir(d.file("bin").c_str(), 0755);
  // The copy gives the program a directory of its own, so a configuration can be placed beside it
  // without touching the build tree.
  ASSERT_EQ(testing_support::run_in(d.path(), "cp " + Tolvarin() + " bin/").status, 0);
  // The paths are set here as well, which is why the next run needs no arguments and must not have
  // to ask.
  d.write("bin/TOLVARIN.CFG", "[OPTIONS]\ncompression=BESIDE\n[FILES]\nInPath=.\nOutPath=out\n");
  RunResult r = testing_support::run_in(d.path(), "bin/tolvarin </dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(d.read("out/MERVAK.HPJ").find("COMPRESS=BESIDE\r\n"), std::string::npos);
  // The file beside the program stays in place, so finding HERE shows that the one in the current
  // directory wins. Its name is in lower case this time, and the directories are given as
  // arguments because this file does not set them.
  d.write("tolvarin.cfg", "[OPTIONS]\ncompression=HERE\n");
  r = testing_support::run_in(d.path(), "bin/tolvarin . out </dev/null");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(d.read("out/MERVAK.HPJ").find("COMPRESS=HERE\r\n"), std::string::npos);
}

TEST(TolvarinRun, ProjectHeadFromSettings) {
  TempDir d;
  WriteSmallList(d);
  // The comment line and the blank line inside [BUILDTAGS] must not reach the project file.
  d.write("TOLVARIN.CFG",
          "[BUILDTAGS]\n;x\n\nTAG1\nTAG2\n"
          "[OPTIONS]\nbuild=TAG1\n"
          "[CONFIG]\npos and size=(0,0,1023,1023)\nbackground=(255,255,255)\n"
          "header background=(192,192,192)\n");
  RunResult r = testing_support::run_in(d.path(), Tolvarin() + " -C:MEDIUM . out </dev/null");
  ASSERT_EQ(r.status, 0) << r.out;
  std::string hpj = d.read("out/MERVAK.HPJ");
  // 57 is the length of the expected text: 27 bytes for the tags with their closing blank line, 11
  // for [OPTIONS] and 19 for the CONTENTS line, each with its CR LF.
  EXPECT_EQ(hpj.substr(0, 57), "[BUILDTAGS]\r\nTAG1\r\nTAG2\r\n\r\n[OPTIONS]\r\nCONTENTS=CONTENTS\r\n");
  EXPECT_NE(hpj.find("COMPRESS=MEDIUM\r\n"), std::string::npos);
  EXPECT_NE(hpj.find("BUILD=TAG1\r\n"), std::string::npos);
  // No errorLog is set here, so its line must be left out rather than written with a default. The
  // same goes for [ALIAS] below.
  EXPECT_EQ(hpj.find("ERRORLOG"), std::string::npos);
  EXPECT_NE(hpj.find("main=\"Quistvar's Interrupt List\",(0,0,1023,1023),0,(255,255,255),"
                     "(192,192,192)\r\n"),
            std::string::npos);
  EXPECT_EQ(hpj.find("[ALIAS]"), std::string::npos);
}

TEST(TolvarinRun, WindowSectionsOfEachFileType) {
  TempDir d;
  WriteSmallList(d);
  d.write("notes.txt", "plain {text}\r\n");
  // Written in upper case while the configuration says ports.lst, so the file must be found
  // whatever its case. The second divider is followed by a blank line instead of a port range;
  // "still dma" therefore still belongs to the DMA entry.
  d.write("PORTS.LST",
          "head line\r\n"
          "---------\r\n"
          "0000-001F DMA\r\n"
          "dma text\r\n"
          "---------\r\n"
          "\r\n"
          "still dma\r\n"
          "---------\r\n"
          "0020-003F PIC\r\n");
  d.write("memory.txt", "0000 vectors\r\n");
  d.write("ready.rtf", "{\\rtf1 x}\r\n");
  d.write("TOLVARIN.CFG",
          "[WINDOWS]\nnumber=4\n"
          "[WINDOW 1]\ntitle=Ports\nid=idPorts\nfiles=2\nfile 1=notes.txt\nfile 2=ports.lst\n"
          "file 2 type=2\n"
          "[WINDOW 2]\ntitle=No id\n"
          "[WINDOW 3]\ntitle=Memory\nid=idMem\ntype=4\nfiles=3\nfile 1=missing.txt\n"
          "file 1 type=3\nfile 2=memory.txt\nfile 3=ready.rtf\nfile 3 type=3\n"
          "[WINDOW 4]\ntitle=Long id\nid=abcdefghijklmnopqrstuvwxyz\ntype=2\nfiles=0\n");
  RunResult r = testing_support::run_in(d.path(), Tolvarin() + " . out </dev/null");
  ASSERT_EQ(r.status, 0) << r.out;
  // Window 2 has a title but no id. It is reported and left out of the contents, and the other
  // windows are still processed.
  EXPECT_NE(r.out.find("\aMissing title or identifier in WINDOW 2\n"), std::string::npos);
  EXPECT_NE(r.out.find("\aFile " + d.path() + "/missing.txt not found, copy to " + d.path() +
                       "/\n"),
            std::string::npos);

  // The last id has 26 letters and is expected cut to 17, a to q. The jump and the topic must be
  // cut alike, or the jump would lead nowhere.
  std::string index = d.read("out/INDEX.RTF");
  // The contents jumps: windows with a title and an id, the id cut as for the topic.
  EXPECT_NE(index.find("\\par {\\uldb INTERRUP.1ST File}{\\v id1st}\r\n"
                       "\\par {\\uldb Ports}{\\v idPorts}\r\n"
                       "\\par {\\uldb Memory}{\\v idMem}\r\n"
                       "\\par {\\uldb Long id}{\\v abcdefghijklmnopq}\r\n"),
            std::string::npos);
  // Window 1: its topic holds the text of file 1 and a jump per topic of file 2.
  EXPECT_NE(index.find("#{\\footnote{#} idPorts}\r\n${\\footnote{$} Ports}\r\n+{\\footnote{+} f:0}\r\n"),
            std::string::npos);
  // Three dividers give three jumps: the text before the first port range becomes "ports.lst
  // Note", followed by the DMA and PIC entries.
  EXPECT_NE(index.find("\\par plain \\{text\\}\r\n"
                       "\\par {\\uldb ports.lst Note}{\\v 1}\r\n"
                       "\\par {\\uldb 0000-001F DMA}{\\v 2}\r\n"
                       "\\par {\\uldb 0020-003F PIC}{\\v 3}\r\n"),
            std::string::npos);
  std::string ports = d.read("out/MERVAK1.RTF");
  EXPECT_NE(ports.find("K{\\footnote{K} ports.lst Note}\r\n"), std::string::npos);
  EXPECT_NE(ports.find("\\par head line\r\n\\page"), std::string::npos);
  EXPECT_NE(ports.find("+{\\footnote{+} p:0}\r\nK{\\footnote{K} 0000-001F DMA}\r\n"),
            std::string::npos);
  // The divider and the blank line between the two texts are gone, which shows that both ended up
  // in one topic.
  EXPECT_NE(ports.find("\\par 0000-001F DMA\r\n\\par dma text\r\n\\par still dma\r\n\\page"),
            std::string::npos);
  // Window 3 (type 4): a topic of its own with the default title, id and chain.
  EXPECT_NE(index.find("#{\\footnote{#} idMem_2}\r\n${\\footnote{$} Memory - 2}\r\n"
                       "+{\\footnote{+} idMem:5}\r\nK{\\footnote{K} Memory;2}\r\n"),
            std::string::npos);
  EXPECT_NE(index.find("\\par 0000 vectors\r\n"), std::string::npos);
  // Window 4 (type 2, no files) makes its topic with the cut id.
  EXPECT_NE(index.find("#{\\footnote{#} abcdefghijklmnopq}\r\n${\\footnote{$} Long id}\r\n"
                       "+{\\footnote{+} m:9}\r\n"),
            std::string::npos);
  std::string hpj = d.read("out/MERVAK.HPJ");
  // Files of type 3 are listed in the project by their full path instead of being converted. The
  // missing one is listed too, in line with the message that asks for it to be copied there.
  EXPECT_NE(hpj.find("MERVAK0.RTF\r\nMERVAK1.RTF\r\n" + d.path() + "/missing.txt\r\n" + d.path() +
                     "/ready.rtf\r\n"),
            std::string::npos);
  for (const char* name : {"out/INDEX.RTF", "out/MERVAK1.RTF"}) CheckedByUnrtf(d, d.file(name));
}

TEST(TolvarinRun, PartialCompilation) {
  TempDir d;
  WriteSmallList(d);
  d.write("SELECT.FLT", "INT 21\r\n");
  // A copy of the program without FLT_METH.RTF beside it.
  mkdir(d.file("bin").c_str(), 0755);
  ASSERT_EQ(testing_support::run_in(d.path(), "cp " + Tolvarin() + " bin/").status, 0);
  RunResult r = testing_support::run_in(d.path(), "bin/tolvarin -FSELECT.FLT . out </dev/null");
  ASSERT_EQ(r.status, 0) << r.out;
  // A missing method file is only reported. The run succeeds, and the project file checked below
  // still names the place where the file is expected.
  EXPECT_NE(r.out.find("\aFile FLT_METH.RTF not found, copy to " + d.path() + "/\n"),
            std::string::npos);
  std::string index = d.read("out/INDEX.RTF");
  EXPECT_NE(index.find("\\par {\\uldb Filter Method}{\\v idFlt_meth}\r\n"
                       "\\par {\\uldb Filter File}{\\v idFlt_file}\r\n"),
            std::string::npos);
  EXPECT_NE(index.find(".    {\\ul Partial compilation.}{\\v partComp}}\r\n"), std::string::npos);
  EXPECT_NE(index.find("\\page\\pard\r\n#{\\footnote{#} partComp}\r\n{\\f0\\fs24 This compilation"),
            std::string::npos);
  EXPECT_NE(index.find("+{\\footnote{+} flt:1}\r\n"), std::string::npos);
  // The line of the filter file itself is shown as the last text of the index.
  EXPECT_NE(index.find("\\par INT 21\r\n}\r\n"), std::string::npos);
  EXPECT_NE(d.read("out/MERVAK.HPJ").find("MERVAK0.RTF\r\n" + d.path() + "/FLT_METH.RTF\r\n"),
            std::string::npos);
  CheckedByUnrtf(d, d.file("out/INDEX.RTF"));

  // Beside the program (the build puts one there), in the data directory of an
  // installation, then in the current directory.
  std::string prog_dir = std::string(TOLVARIN_BIN).substr(0, std::string(TOLVARIN_BIN).rfind('/') + 1);
  CheckedByUnrtf(d, prog_dir + "FLT_METH.RTF");
  // This is the program in the build directory, which has the method file beside it, so the
  // project must name that copy.
  r = testing_support::run_in(d.path(), Tolvarin() + " -FSELECT.FLT . out </dev/null");
  EXPECT_EQ(r.out.find("FLT_METH.RTF not found"), std::string::npos);
  EXPECT_NE(d.read("out/MERVAK.HPJ").find("\r\n" + prog_dir + "FLT_METH.RTF\r\n"), std::string::npos);
  // Installed: PREFIX/bin/tolvarin finds it in PREFIX/share/interrupt-list-tools.
  ASSERT_EQ(testing_support::run_in(d.path(), "mkdir -p share/interrupt-list-tools && cp " + prog_dir +
                                                  "FLT_METH.RTF share/interrupt-list-tools/")
                .status,
            0);
  r = testing_support::run_in(d.path(), "bin/tolvarin -FSELECT.FLT . out </dev/null");
  EXPECT_EQ(r.out.find("FLT_METH.RTF not found"), std::string::npos);
  EXPECT_NE(d.read("out/MERVAK.HPJ").find("\r\n" + d.path() + "/share/interrupt-list-tools/FLT_METH.RTF\r\n"),
            std::string::npos);
  // The copy under share is still there and is no longer chosen, so this shows that a file in the
  // current directory goes before it. The file is written in lower case, but the project names it
  // in upper case.
  d.write("flt_meth.rtf", "{\\rtf1 method}\r\n");
  r = testing_support::run_in(d.path(), "bin/tolvarin -FSELECT.FLT . out </dev/null");
  EXPECT_EQ(r.out.find("FLT_METH.RTF not found"), std::string::npos);
  EXPECT_NE(d.read("out/MERVAK.HPJ").find("\r\n" + d.path() + "/FLT_METH.RTF\r\n"), std::string::npos);
}

TEST(TolvarinRun, AliasesAndTheirReport) {
  TempDir d;
  // The topics come in the order 30, 48, while the aliases below are listed as 48, 30.
  WriteSmallList(d,
                 "--------D-2130-------\r\nINT 21 - DOS 1+ - GET DOS VERSION\r\n"
                 "--------D-2148-------\r\nINT 21 - DOS 2+ - ALLOCATE MEMORY\r\n");
  d.write("TOLVARIN.CFG",
          "[ALIAS]\nalMem=INT 21 48-- - DOS 2+ - ALLOCATE MEMORY\n"
          "alVer=INT 21 30-- - DOS 1+ - GET DOS VERSION\n");
  RunResult r = testing_support::run_in(d.path(), Tolvarin() + " . out </dev/null");
  ASSERT_EQ(r.status, 0) << r.out;
  // alVer is expected to be reported as not found although its heading is in the volume, so the
  // order of the aliases matters: they have to follow the order of the list.
  EXPECT_NE(r.out.find("\aAlias string not found:\n  \"INT 21 30-- - DOS 1+ - GET DOS VERSION\"\n"),
            std::string::npos);
  // alMem points to 21_2, the second INT 21 entry. An alias that was not found gets no line ahead
  // of it, and the run still succeeds.
  EXPECT_NE(d.read("out/MERVAK.HPJ").find("\r\n[ALIAS]\r\nalMem=21_2\r\n"), std::string::npos);
}
