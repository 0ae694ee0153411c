/*
 * Runs the converter from end to end in temporary directories, comparing exit code, output bytes
 * and messages, then checks the escaping functions by themselves. An end-to-end test writes list
 * files into a TempDir, hands it to convert() and examines the Converted it gets back. Expected
 * text is built with dos() and two shared constants for the parts that do not depend on the
 * entries. Each test makes its own directory, so no output or temporary file carries over to the
 * next.
 */
#include "skevor/skevor.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/temp_dir.h"

using testing_support::TempDir;

namespace {

struct Converted {
  // Starts at a value run() never returns, so an unset status cannot pass for success or for an
  // error exit.
  int status = -1;
  std::string out;
  std::string err;
};

// The stream is declared before the Skevor, which keeps a pointer to it. The slash is added
// because Skevor joins directory and file name with nothing between them.
Converted convert(const TempDir& d) {
  std::ostringstream err;
  skevor::Skevor s(d.path() + "/", &err);
  // Created empty before the run, so a run that fails before it writes reads back as "".
  int fd = ::open(d.file("out.src").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Converted c;
  c.status = skevor::run(s, fd);
  ::close(fd);
  c.out = d.read("out.src");
  c.err = err.str();
  return c;
}

// Joins lines with CR LF after each.
std::string dos(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

// The seven companion topics when none of the files exists: each still gets its head, then the
// note in place of text. The category is INTLIST throughout because companions are copied before
// an entry can open a list. The blanks after "Primer" belong to the context name.
const std::string kNoCompanions =
    dos({".context MEMLIST", ".category INTLIST", ".topic BIOS Memory List",
         "Information was not available", ".context PORTS", ".category INTLIST",
         ".topic I/O Ports", "Information was not available", ".context CMOS",
         ".category INTLIST", ".topic CMOS Memory Locations", "Information was not available",
         ".context CPUBUGS", ".category INTLIST", ".topic Bugs in various CPUs",
         "Information was not available", ".context Primer  ", ".category INTLIST",
         ".topic What is an interrupt?", "Information was not available", ".context Glossary",
         ".category INTLIST", ".topic Terminology used in the List",
         "Information was not available", ".context INTERRUP.1ST", ".category INTLIST",
         ".topic How to get/update the Interrupt List", "Information was not available"});

// The start of topic.tmp: seven skeleton lines from open_list(), then a line for each head written
// outside a list. "Primer" is followed by four blanks, two of its own and two that separate
// context from title.
const std::string kTopLevelMenu =
    dos({".context List Categories", ".list", "Interrupt-List", ".context Interrupt-List",
         ".context INTLIST", ".topic Interrupt-List", ".list",
         "HEADER  Overview of the Interrupt List", "MEMLIST  BIOS Memory List",
         "PORTS  I/O Ports", "CMOS  CMOS Memory Locations", "CPUBUGS  Bugs in various CPUs",
         "Primer    What is an interrupt?", "Glossary  Terminology used in the List",
         "INTERRUP.1ST  How to get/update the Interrupt List"});

}  // namespace

// Numbers are drawn in reading order, and a list takes one before its first topic. INT 00 has no
// register line after its title and gets IL0001 in the top menu. "AH = 30h" opens list IL0002, so
// its topic is IL0003, and EXIT joins as IL0004. INT 2F closes that list and opens IL0005; NOTES
// stays in it without a register line because the name is the same. The dividers that open entries
// are not copied.
TEST(Skevor, WorkedExampleByteForByte) {
  TempDir d;
  d.write("INTERRUP.LST",
          dos({"Sample list", "--------!---FLAGS-----------", "U - undocumented",
               "--------C-00--------", "INT 00 - CPU - DIVIDE ERROR", "Desc:\tdivide by zero",
               "--------D-2130------", "INT 21 - DOS - GET VERSION", "\tAH = 30h",
               "Return:\tAL = major", "--------D-214C------", "INT 21 - DOS - EXIT", "\tAH = 4Ch",
               "--------Q-2F1600----", "INT 2F - MPX - CHECK", "\tAX = 1600h",
               "--------Q-2F--------", "INT 2F - MPX - NOTES", "see C:\\DOS\\"}));
  Converted c = convert(d);
  EXPECT_EQ(c.status, 0);
  std::string expected =
      dos({".context HEADER", ".category INTLIST", ".topic Overview of the Interrupt List",
           "Sample list", "--------!---FLAGS-----------", "U - undocumented"}) +
      kNoCompanions +
      dos({".context IL0001", ".category INTLIST", ".topic INT 00 - CPU - DIVIDE ERROR",
           "INT 00 - CPU - DIVIDE ERROR", "Desc:\tdivide by zero",
           ".context IL0003", ".category IL0002", ".topic INT 21 - DOS - GET VERSION",
           "INT 21 - DOS - GET VERSION", "\tAH = 30h", "Return:\tAL = major",
           ".context IL0004", ".category IL0002", ".topic INT 21 - DOS - EXIT",
           "INT 21 - DOS - EXIT", "\tAH = 4Ch",
           ".context IL0006", ".category IL0005", ".topic INT 2F - MPX - CHECK",
           "INT 2F - MPX - CHECK", "\tAX = 1600h",
           ".context IL0007", ".category IL0005", ".topic INT 2F - MPX - NOTES",
           "INT 2F - MPX - NOTES", "see C:\\\\DOS\\\\"}) +
      kTopLevelMenu +
      dos({"IL0001  INT 00 - CPU - DIVIDE ERROR", "IL0002  INT 21 (list)", "IL0005  INT 2F (list)",
           ".context IL0002", ".category INTLIST", ".topic INT 21", ".list",
           "IL0003  INT 21 - DOS - GET VERSION", "IL0004  INT 21 - DOS - EXIT",
           ".context IL0005", ".category INTLIST", ".topic INT 2F", ".list",
           "IL0006  INT 2F - MPX - CHECK", "IL0007  INT 2F - MPX - NOTES"});
  EXPECT_EQ(c.out, expected);
  std::string warnings;
  for (const char* f : {"memory.lst", "ports.lst", "cmos.lst", "86bugs.lst", "interrup.pri",
                        "glossary.lst", "interrup.1st"})
    warnings += std::string("WARNING: Could not open ") + f + "\n";
  // Compared from the volume name to the end, so an extra message after it fails the test too. The
  // names appear in the lower case the program looks for, although the list was written in upper
  // case.
  EXPECT_EQ(c.err.substr(c.err.find("interrup.lst")),
            "interrup.lst\n" + warnings + "Cleaning up\n");
  EXPECT_EQ(c.err.substr(0, 12), "\nSKEVOR 1.4 ");
  EXPECT_FALSE(d.exists("topic.tmp"));
  EXPECT_FALSE(d.exists("subtopic.tmp"));
}

// The second list line looks like a title but follows no divider, so it stays header text and no
// entry topic is made.
TEST(Skevor, HeaderWithoutEntriesAndCompanionsCopiedEscaped) {
  TempDir d;
  d.write("INTERRUP.LST", "only a header \\ here\r\nINT 21 - not after a divider\r\n");
  // The text after the 0x1A byte must not reach the output. The literal is split there because the
  // "af" of "after" would otherwise be read as more hex digits of the escape.
  d.write("MEMORY.LST", "Format of \\ area\r\n\x1A" "after the end mark\r\n");
  // This is the last companion and no entry follows, so the missing line end is supplied by
  // assemble_output(), not by the next topic head.
  d.write("interrup.1st", "last line without end");
  Converted c = convert(d);
  EXPECT_EQ(c.status, 0);
  EXPECT_NE(c.out.find(dos({".topic Overview of the Interrupt List", "only a header \\\\ here",
                            "INT 21 - not after a divider", ".context MEMLIST"})),
            std::string::npos);
  EXPECT_NE(c.out.find(dos({".topic BIOS Memory List", "Format of \\\\ area", ".context PORTS"})),
            std::string::npos);
  // A file that ends inside a line still leaves the next head on a line of its own.
  EXPECT_NE(c.out.find(dos({".topic How to get/update the Interrupt List",
                            "last line without end", ".context List Categories"})),
            std::string::npos);
  EXPECT_EQ(c.out.find(".context IL"), std::string::npos);
  EXPECT_EQ(c.err.find("WARNING: Could not open memory.lst"), std::string::npos);
  EXPECT_NE(c.err.find("WARNING: Could not open ports.lst\n"), std::string::npos);
}

// The list is opened before the temporary files are created and before the output is attached, so
// this failure leaves only messages.
TEST(Skevor, NoListIsFatalBeforeAnything) {
  TempDir d;
  Converted c = convert(d);
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.out, "");
  EXPECT_NE(c.err.find("\nCannot open input file (INTERRUP.LST or INTERRUP.A)\n"),
            std::string::npos);
  EXPECT_FALSE(d.exists("topic.tmp"));
  EXPECT_FALSE(d.exists("subtopic.tmp"));
}

// A directory of the same name blocks the file whatever the user's permissions. create_temp()
// registers a path only once it has created it, so cleanup skips the blocking directory.
TEST(Skevor, TemporaryFileThatCannotBeCreated) {
  for (std::string blocked : {"topic.tmp", "subtopic.tmp"}) {
    SCOPED_TRACE(blocked);
    TempDir d;
    d.write("INTERRUP.LST", "header\r\n");
    ASSERT_EQ(mkdir(d.file(blocked).c_str(), 0755), 0);
    Converted c = convert(d);
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.out, "");
    EXPECT_NE(c.err.find("\nCannot create temporary file " + blocked + " in " + d.path() + ": Is a directory\n"),
              std::string::npos) << c.err;
    EXPECT_TRUE(d.exists(blocked));  // not ours: left alone
    // Here topic.tmp had already been created when the second file failed, and it must be removed
    // again.
    if (blocked == "subtopic.tmp") {
      EXPECT_FALSE(d.exists("topic.tmp"));
    }
  }
}

// Three calls append to one file: the first turns LF into CR LF and passes bytes above 0x7F
// through, the second shows that no line end is added to an open line, and the empty one writes
// nothing.
TEST(Skevor, WriteEscapedDoublesBackslashesAndEndsLinesWithCrLf) {
  TempDir d;
  platform::OutputWriter w;
  ASSERT_EQ(w.create(d.file("o")), 0);
  skevor::write_escaped(w, "a\\b\\\\\x80\xff\t\n");
  skevor::write_escaped(w, "\\");
  skevor::write_escaped(w, "");
  w.close();
  EXPECT_EQ(d.read("o"), "a\\\\b\\\\\\\\\x80\xff\t\r\n\\\\");
}

TEST(Skevor, TextPiecesOfEveryLengthKeepTheirBackslashes) {
  // Lengths around the 16-byte blocks the scan reads, a backslash anywhere.
  TempDir d;
  for (size_t len = 1; len <= 40; ++len) {
    // With `at` equal to `len` the piece has no backslash, which takes the single-copy path of
    // write_text(). With `at` one less, the backslash stands right before the line end.
    for (size_t at = 0; at <= len; ++at) {
      std::string piece(len, 'x');
      if (at < len) piece[at] = '\\';
      std::ostringstream err;
      skevor::Skevor s(d.path() + "/", &err);
      ASSERT_EQ(s.out.create(d.file("o")), 0);
      skevor::write_text(s, piece + "\n");
      // A run already has its CR LF ends and must keep them as they are, while write_text() turns
      // a lone LF into CR LF.
      skevor::write_text_run(s, piece + "\r\n" + piece + "\r\n");
      // SourceBuffer does not flush when destroyed, so without this call the text would never
      // reach the file.
      s.src.flush();
      s.out.close();
      // Putting a backslash in front of the existing one doubles it: for length 3 and position 1,
      // x\x becomes x\\x.
      std::string doubled = at < len ? piece.substr(0, at) + "\\" + piece.substr(at) : piece;
      ASSERT_EQ(d.read("o"), doubled + "\r\n" + doubled + "\r\n" + doubled + "\r\n")
          << len << " " << at;
    }
  }
}
