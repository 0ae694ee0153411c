/*
 * Runs small made-up lists through the conversion and compares the help source, the messages and
 * the front-end events with exact expected values. Convert() is the usual path: it writes the list
 * to a temporary directory, takes one Conversion through its steps in order, and gathers into a
 * Result what the files and the RecordingFrontEnd hold afterwards. Expected outputs are put
 * together from Dos(), Link() and EntryTopic(), so a change of the output format shows up in those
 * helpers first. Tests of ReadLine and of start-up errors drive a Conversion directly, because
 * they look at its fields.
 */
#include "lsthelp/conversion.h"

#include <gtest/gtest.h>

#include "lsthelp/runtime_error.h"
#include "tests/support/temp_dir.h"

namespace lsthelp {
namespace {

using testing_support::TempDir;

// Records what the core shows, without a console.
class RecordingFrontEnd : public FrontEnd {
 public:
  explicit RecordingFrontEnd(FileNames names) : names_(std::move(names)) {}
  bool GetFileNames(FileNames& names) override {
    names = names_;
    return true;
  }
  void ShowPassOne(const FileNames&) override { events.push_back("pass1"); }
  // Kept apart from `events`, since a list of events compared as a whole would otherwise need an
  // item for every line read.
  void ShowLineNumber(uint64_t n) override { last_line = n; }
  void ShowPassTwo(const FileNames&, uint64_t lines) override {
    events.push_back("pass2 after " + std::to_string(lines) + " lines");
  }
  void ShowFinished(uint32_t topic) override {
    events.push_back("finished " + std::to_string(topic));
    // Note() is protected in FrontEnd, so the text is copied to a public member here. ShowNote()
    // comes just before ShowFinished(), so the note is already set.
    note = Note();
  }

  std::vector<std::string> events;
  std::string note;  // what the core left for the closing lines
  uint64_t last_line = 0;

 private:
  FileNames names_;
};

struct Result {
  int status = 0;
  std::string output;
  std::string messages;
  std::vector<std::string> events;
  std::string note;
};

// Converts `input` (raw bytes) and returns the output file and the messages.
Result Convert(const std::string& input) {
  TempDir dir;
  dir.write("in.lst", input);
  RecordingFrontEnd fe({dir.file("in.lst"), dir.file("out.txt")});
  Result r;
  {
    // The Conversion lives in an inner block so that its destructor has run before out.txt is read
    // back, also when a step failed and FinishConversion was not called.
    Conversion c(fe);
    std::FILE* messages = std::tmpfile();
    // A stream set here takes the place of MessageStream(names), which lets the "Error on line"
    // messages be compared as text.
    c.messages = messages;
    // Each step builds on the state left by the one before it, so the chain stops at the first
    // that returns false. The status is then taken from c.error while c still exists.
    bool ok = StartConversion(c) && PassOne(c) && PassTwo(c);
    if (ok) FinishConversion(c);
    r.status = ok ? 0 : c.error;
    // The stream was last written to; C requires a reposition before it may be read, and reading
    // has to start from the first message.
    std::rewind(messages);
    for (int ch; (ch = std::fgetc(messages)) != EOF;) r.messages.push_back(char(ch));
    std::fclose(messages);
  }
  r.output = dir.read("out.txt");
  r.events = fe.events;
  r.note = fe.note;
  return r;
}

// Joins lines with CR LF, the way the list and the output end them.
std::string Dos(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Pads with hyphens to 45 columns; a longer string would be cut. The result must still hold
// something other than hyphens, because a line of exactly 45 hyphens drops the text after it.
std::string Pad45(std::string s) {
  s.resize(45, '-');
  return s;
}

// Opens every converted output, and is the whole output when the list has no entries.
const std::string kHeader = Dos({"!WIDTH 76", "!NOWRAP"});

// Topic 0 stands for a reference that matched no entry, the value FindTopic returns in that case;
// the link is still written with its text.
std::string Link(uint32_t topic, const std::string& text) {
  return "\x04" + std::to_string(topic) + "\x05" + text + "\x05";
}

// Output of one entry topic whose text follows `title`.
std::string EntryTopic(uint32_t topic, const std::string& name, const std::string& title) {
  // Only the opening lines of an entry; tests append its text lines. The name has the spaced form
  // of TopicName ("INT = 21 / AX = 4B00"), unlike the "INT 21 AX=4B00" form of a link.
  return Dos({"!TOPIC " + std::to_string(topic) + " " + name, "!NOINDEX", title});
}

TEST(ConversionTest, ThreeEntriesOf21hThenTwoOf2Fh) {
  std::string input = Dos({
      "Interrupt List, a sample",
      "",
      Pad45("----------214B00"),
      "INT 21 - DOS 2+ - EXEC - LOAD AND/OR EXECUTE PROGRAM",
      "\tAH = 4Bh",
      "SeeAlso: AH=4Ch,INT 2F/AX=1600h",
      Pad45("----------214C"),
      "INT 21 - DOS 2+ - \"EXIT\" - TERMINATE WITH RETURN CODE",
      "Notes: none",
      Pad45("----------2125"),
      "INT 21 - DOS 1+ - SET INTERRUPT VECTOR",
      Pad45("----------2F1600"),
      "INT 2F - MS Windows - ENHANCED MODE INSTALLATION CHECK",
      "SeeAlso: INT 21/AH=4Bh\"EXEC\"",
      Pad45("----------2F1684BX0021"),
      "INT 2F - Windows - GET DEVICE API ENTRY POINT",
  });
  // Pass 1 numbers the five entries 1 to 5, so the index topics made in pass 2 get 6 and 7
  // although they stand before their entries. "!INDEX" takes the interrupt in decimal: 21h is 33
  // and 2Fh is 47. The two lines before the first divider leave no output.
  std::string expected =
      kHeader +
      Dos({"!TOPIC 6 INT 21", "!INDEX 33",
           Link(1, "AX=4B00 DOS 2+ - EXEC - LOAD AND/OR EXECUTE PROGRAM "),
           Link(2, "AX=4C00 DOS 2+ - \"EXIT\" - TERMINATE WITH RETURN CODE "),
           Link(3, "AX=2500 DOS 1+ - SET INTERRUPT VECTOR ")}) +
      EntryTopic(1, "INT = 21 / AX = 4B00", "DOS 2+ - EXEC - LOAD AND/OR EXECUTE PROGRAM") +
      Dos({"        AH = 4Bh", "SeeAlso : ", "  " + Link(2, "AX=4C00"), "  " + Link(4, "INT 2F AX=1600")}) +
      EntryTopic(2, "INT = 21 / AX = 4C00", "DOS 2+ - \"EXIT\" - TERMINATE WITH RETURN CODE") +
      Dos({"\x01Notes\x01: none"}) +
      EntryTopic(3, "INT = 21 / AX = 2500", "DOS 1+ - SET INTERRUPT VECTOR") +
      Dos({"!TOPIC 7 INT 2F", "!INDEX 47", Link(4, "AX=1600 MS Windows - ENHANCED MODE INSTALLATION CHECK "),
           Link(5, "AX=1684 BX=0021 Windows - GET DEVICE API ENTRY POINT ")}) +
      EntryTopic(4, "INT = 2F / AX = 1600", "MS Windows - ENHANCED MODE INSTALLATION CHECK") +
      Dos({"SeeAlso : ", "  " + Link(1, "INT 21 AX=4B00 EXEC")}) +
      EntryTopic(5, "INT = 2F / AX = 1684 / BX = 0021", "Windows - GET DEVICE API ENTRY POINT");
  Result r = Convert(input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, expected);
  EXPECT_EQ(r.messages, "");
  EXPECT_EQ(r.events, (std::vector<std::string>{"pass1", "pass2 after 16 lines", "finished 6"}));

  // Unix and old Mac line ends read alike.
  std::string lf = input, cr = input;
  // Each replacement removes one CR LF pair and creates no new one, so the loops end when none is
  // left.
  for (size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.replace(p, 2, "\n");
  for (size_t p; (p = cr.find("\r\n")) != std::string::npos;) cr.replace(p, 2, "\r");
  EXPECT_EQ(Convert(lf).output, expected);
  EXPECT_EQ(Convert(cr).output, expected);
}

TEST(ConversionTest, InputWithoutEntries) {
  Result r = Convert(Dos({"just text", "INT 21 - not after a divider", "--------D-214B00-----"}));
  EXPECT_EQ(r.output, kHeader);
  // All three lines are read and counted, but none starts an entry: the second has no divider
  // before it, and the third has a letter in column 9.
  EXPECT_EQ(r.events, (std::vector<std::string>{"pass1", "pass2 after 3 lines", "finished 65535"}));
  EXPECT_EQ(Convert("").output, kHeader);
}

TEST(ConversionTest, DividerAsLastLineGetsAnEmptyTitle) {
  std::string input = Dos({"----------21", "INT 21 - A", "text"}) + "----------2101";
  Result r = Convert(input);
  // The title is read past the end of the input, which yields an empty line and no error. The
  // index line then holds only "AX=0100 ", and the entry topic has a blank title line.
  EXPECT_EQ(r.output, kHeader + Dos({"!TOPIC 3 INT 21", "!INDEX 33", Link(1, "A "), Link(2, "AX=0100 ")}) +
                          EntryTopic(1, "INT = 21", "A") + Dos({"text"}) +
                          EntryTopic(2, "INT = 21 / AX = 0100", ""));
  EXPECT_EQ(r.status, 0);
}

TEST(ConversionTest, LineOf45HyphensDropsTextUpToTheNextDivider) {
  std::string input = Dos({
      "----------21", "INT 21 - A",
      std::string(44, '-'), std::string(46, '-'),
      "kept", std::string(45, '-'), "dropped", "SeeAlso: AH=01h", std::string(45, '-'),
      "----------2101", "INT 21 - B", "last line",
  });
  // The length must be exactly 45: lines of 44 and 46 hyphens stay as text. The second line of 45
  // does not switch the output back on; only the next divider does.
  EXPECT_EQ(Convert(input).output,
            kHeader + Dos({"!TOPIC 3 INT 21", "!INDEX 33", Link(1, "A "), Link(2, "AX=0100 B ")}) +
                EntryTopic(1, "INT = 21", "A") + Dos({std::string(44, '-'), std::string(46, '-'), "kept"}) +
                EntryTopic(2, "INT = 21 / AX = 0100", "B") + Dos({"last line"}));
  // A cut line with no divider after it ends the output.
  EXPECT_EQ(Convert(Dos({"----------21", "INT 21 - A", std::string(45, '-'), "x"})).output,
            kHeader + Dos({"!TOPIC 2 INT 21", "!INDEX 33", Link(1, "A ")}) + EntryTopic(1, "INT = 21", "A"));
}

TEST(ConversionTest, TextLinesByKind) {
  std::string input = Dos({
      "----------2F1600", "INT 2F - A",
      "----------214C", "INT 21 - B",
      "\tSee also: AH=4Ch",                    // not a reference
      "  (SeeAlso: AH=4Ch)",                   // a reference after other text
      "Return: x SeeAlso: AH=4Ch",             // the references start after the first colon
      "SeeAlso:  INT 2F/AX=1600h , AH=00h:AH=4Ch",  // a colon cuts the list
      "SeeAlso: INT 2G/AX=1600h,INT 5",       // interrupts that are no entries
      "SeeAlso: AH=4Ch\"x\ty\"",               // a link text with a tab
      "Note: one",
      "Notes",
      "NOTE: upper case",
      "Note\tx: tab after the label",
      "Notes: see SeeAlso: AH=4Ch",            // a reference first
      "--------D-214B00-----",                 // a category letter: text
      "INT 21 - D - not an entry",
      "!TOPIC written as text",
      "\x80\xff high bytes",
  });
  // The odd link "=x Se" comes from "Return: x SeeAlso: AH=4Ch". The list is the text between the
  // first and second colon, "x SeeAlso", which has no "=" and so counts as a bare value. With no
  // item before it the register name is empty, and the value keeps its first four characters.
  // "=see" arises the same way, its trailing blank trimmed. The quoted reference gets topic 0
  // because its text does not occur in the title "B".
  EXPECT_EQ(Convert(input).output,
            kHeader + Dos({"!TOPIC 3 INT 2F", "!INDEX 47", Link(1, "AX=1600 A ")}) +
                EntryTopic(1, "INT = 2F / AX = 1600", "A") +
                Dos({"!TOPIC 4 INT 21", "!INDEX 33", Link(2, "AX=4C00 B ")}) +
                EntryTopic(2, "INT = 21 / AX = 4C00", "B") +
                Dos({"        See also: AH=4Ch",
                     "SeeAlso : ", "  " + Link(2, "AX=4C00"),
                     "SeeAlso : ", "  " + Link(0, "=x Se"),
                     "SeeAlso : ", "  " + Link(1, "INT 2F AX=1600"), "  " + Link(0, "AX=0000"),
                     "SeeAlso : ", "  " + Link(0, "INT 2G AX=1600"), "  " + Link(0, "INT 5"),
                     "SeeAlso : ", "  " + Link(0, "AX=4C00 x       y"),
                     "\x01Note\x01: one",
                     "\x01Notes\x01",
                     "NOTE: upper case",
                     "\x01Note    x\x01: tab after the label",
                     "SeeAlso : ", "  " + Link(0, "=see"),
                     "--------D-214B00-----",
                     "INT 21 - D - not an entry",
                     "!TOPIC written as text",
                     "\x80\xff high bytes"}));
}

TEST(ConversionTest, RejectedEntryIsTextAndKeepsLaterNumbersRight) {
  std::string input = Dos({
      "header",
      "----------2G--", "INT 2G - in the header",  // rejected before the first entry
      "----------2101", "INT 21 - A",
      "----------", "----------2102",               // rejected; its "title" is a divider line
      "SeeAlso: AH=02h,AH=03h",
      "----------2103", "INT 21 - C",
  });
  Result r = Convert(input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.messages, "Error on line 3\nError on line 7\n");
  // Rejected entries use up topic numbers 1 and 3, so the good ones are 2 and 4 and the index
  // topic is 5. The line "----------2102" was taken as a title and never became an entry, hence
  // topic 0 for AH=02h.
  EXPECT_EQ(r.output,
            kHeader + Dos({"!TOPIC 5 INT 21", "!INDEX 33", Link(2, "AX=0100 A "), Link(4, "AX=0300 C ")}) +
                EntryTopic(2, "INT = 21 / AX = 0100", "A") +
                Dos({"----------", "----------2102", "SeeAlso : ", "  " + Link(0, "AX=0200"),
                     "  " + Link(4, "AX=0300")}) +
                EntryTopic(4, "INT = 21 / AX = 0300", "C"));
  EXPECT_EQ(r.events.back(), "finished 4");
}

TEST(ConversionTest, EntriesOfOneInterruptInTwoRunsGetTwoIndexTopics) {
  std::string input = Dos({"----------2101", "INT 21 - A", "----------10", "INT 10 - V", "----------2102",
                           "INT 21 - B", "SeeAlso: INT 10,AH=01h"});
  // Both index topics list every entry of the interrupt, not just those of their own run, so only
  // their topic numbers, 4 and 6, differ.
  std::string index21 = Dos({"!INDEX 33", Link(1, "AX=0100 A "), Link(3, "AX=0200 B ")});
  // In "INT 10,AH=01h" the second item names its register and so starts from a blank header. It
  // refers to the interrupt of the entry being written, 21h, and not to INT 10.
  EXPECT_EQ(Convert(input).output,
            kHeader + "!TOPIC 4 INT 21\r\n" + index21 + EntryTopic(1, "INT = 21 / AX = 0100", "A") +
                Dos({"!TOPIC 5 INT 10", "!INDEX 16", Link(2, "V ")}) + EntryTopic(2, "INT = 10", "V") +
                "!TOPIC 6 INT 21\r\n" + index21 + EntryTopic(3, "INT = 21 / AX = 0200", "B") +
                Dos({"SeeAlso : ", "  " + Link(2, "INT 10"), "  " + Link(1, "AX=0100")}));
}

TEST(ConversionTest, LongLinesTitlesAndTheEndMark) {
  std::string long_title = "INT 21 - " + std::string(100, 'T');
  std::string long_line = std::string(300, 'x');
  std::string cut_reference = std::string(250, 'z') + " SeeAlso: AH=01h";  // cut before its colon
  std::string input = Dos({"----------21", long_title, long_line, "\t" + std::string(254, 'y'), cut_reference,
                           "end"}) +
                      "\x1a" + Dos({"after the end mark"});
  // Titles are cut to 80 characters and lines to 255, before and after tabs are expanded: a tab
  // and 254 letters become 8 blanks and 247 letters. The long reference ends in " SeeA" after the
  // cut and is plain text. Nothing after the 1Ah byte is read.
  EXPECT_EQ(Convert(input).output,
            kHeader + Dos({"!TOPIC 2 INT 21", "!INDEX 33", Link(1, std::string(80, 'T') + " ")}) +
                EntryTopic(1, "INT = 21", std::string(80, 'T')) +
                Dos({std::string(255, 'x'), std::string(8, ' ') + std::string(247, 'y'),
                     cut_reference.substr(0, 255), "end"}));
}

TEST(ConversionTest, ReadLineCountsAndReadsPastTheEnd) {
  TempDir dir;
  dir.write("in.lst", "a\r\nb");
  RecordingFrontEnd fe({dir.file("in.lst"), dir.file("out.txt")});
  Conversion c(fe);
  ASSERT_TRUE(StartConversion(c));
  std::string_view line;
  ASSERT_TRUE(ReadLine(c, line));
  EXPECT_EQ(line, "a");
  ASSERT_TRUE(ReadLine(c, line));
  EXPECT_EQ(line, "b");
  // A read past the end succeeds with an empty line and still counts, which is why two lines of
  // input give a count of 3.
  ASSERT_TRUE(ReadLine(c, line));
  EXPECT_EQ(line, "");
  EXPECT_EQ(c.LineCount, 3u);
  EXPECT_EQ(fe.last_line, 3u);
}

TEST(ConversionTest, RuntimeErrorNumbers) {
  TempDir dir;
  dir.write("list", "x\r\n");
  // Serves as a directory given where a file is expected, and as a step in the "/sub/../list"
  // path, which resolves only if it exists.
  mkdir(dir.file("sub").c_str(), 0777);
  // `number` is the value expected in c.error: 2 for a missing file, 3 for a path that cannot be
  // followed or a name that is too long, 5 for a directory or for an output that is the input
  // itself, however its path is spelled.
  struct Case {
    std::string input, output;
    int number;
  } cases[] = {
      {dir.file("missing"), dir.file("out"), 2},
      {dir.file("nodir/list"), dir.file("out"), 3},
      {dir.file("list/x"), dir.file("out"), 3},
      {dir.file("sub"), dir.file("out"), 5},
      {dir.file("list"), dir.file("nodir/out"), 3},
      {dir.file("list"), dir.file("sub"), 5},
      {dir.file("list"), dir.file("list"), 5},
      {dir.file("list"), dir.path() + "/sub/../list", 5},
      {dir.file("list"), dir.file(std::string(300, 'n')), 3},
  };
  for (const Case& k : cases) {
    RecordingFrontEnd fe({k.input, k.output});
    Conversion c(fe);
    c.messages = std::tmpfile();
    EXPECT_FALSE(StartConversion(c)) << k.input << " > " << k.output;
    EXPECT_EQ(c.error, k.number) << k.input << " > " << k.output;
    std::fclose(c.messages);
  }
  // Naming the input as output must be refused before the file is truncated, and an input that
  // cannot be opened must not leave an output file behind.
  EXPECT_EQ(dir.read("list"), "x\r\n");
  EXPECT_FALSE(dir.exists("out"));
}

// Divider lines of the newer form are text, as designed, but counted for a
// note at the end; nothing else looks like one.
TEST(ConversionTest, CategoryLettersAreCountedForTheClosingNote) {
  const std::string entry = Dos({"----------2130-------", "INT 21 - DOS - GET VERSION"});
  const std::string tail = "; this converter reads the older form of the list (see README)";
  // Column 9 must hold a single letter of either case, with eight hyphens before it and one after
  // it. The last case misses this in each line, for instance by a digit, two letters, or a line
  // that ends at the letter. Lines before the first entry count as well.
  struct Case {
    std::string list;
    std::string note;
  } cases[] = {
      {entry, ""},
      {Dos({"--------D-214C-------", "INT 21 - EXIT"}) + entry,
       "Note: 1 divider line carries a category letter and was read as text" + tail},
      {Dos({"--------D-214C---", "x", "--------v-1000---", "y", "--------b-1A"}) + entry,
       "Note: 3 divider lines carry a category letter and were read as text" + tail},
      {Dos({"--------!---FLAGS---", "--------------------", "--------D", "--------DD-21", "-------D-21",
            "x--------D-21", "--------1-21"}) + entry,
       ""},
  };
  for (const Case& c : cases) {
    Result r = Convert(c.list);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.note, c.note) << c.list;
    EXPECT_EQ(r.messages, "");
  }
  // The output stays as designed: the newer divider is text of the entry before it.
  Result r = Convert(entry + Dos({"--------D-214C-------", "INT 21 - EXIT"}));
  EXPECT_EQ(r.output, kHeader + Dos({"!TOPIC 2 INT 21", "!INDEX 33", Link(1, "AX=3000 DOS - GET VERSION "),
                                     "!TOPIC 1 INT = 21 / AX = 3000", "!NOINDEX", "DOS - GET VERSION",
                                     "--------D-214C-------", "INT 21 - EXIT"}));
}

TEST(ConversionTest, RuntimeErrorMessages) {
  EXPECT_EQ(RuntimeErrorMessage(2), "Runtime error 2: file not found");
  EXPECT_EQ(RuntimeErrorMessage(3), "Runtime error 3: path not found");
  EXPECT_EQ(RuntimeErrorMessage(4), "Runtime error 4: too many open files");
  EXPECT_EQ(RuntimeErrorMessage(5), "Runtime error 5: file access denied");
  EXPECT_EQ(RuntimeErrorMessage(100), "Runtime error 100: disk read error");
  EXPECT_EQ(RuntimeErrorMessage(101), "Runtime error 101: disk write error");
  // A second argument, the file name, is appended after another colon.
  EXPECT_EQ(RuntimeErrorMessage(3, "/nonexist/out.txt"), "Runtime error 3: path not found: /nonexist/out.txt");
}

}  // namespace
}  // namespace lsthelp
