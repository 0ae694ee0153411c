// Headings, title normalisation, section titles, bold keywords and tabs.
#include <cstring>

#include <gtest/gtest.h>

#include "lst2ng/conversion.h"
#include "lst2ng/setup.h"
#include "tests/support/temp_dir.h"

namespace lst2ng {
namespace {

using testing_support::TempDir;

// Both codes stay text, not numbers. Two blanks stand for no code, which is why the cases below
// pass "  " and not an empty string.
void SetCodes(RunState& st, const std::string& fn, const std::string& sub) {
  st.FunctionCode = fn;
  st.SubfunctionCode = sub;
}

// One title goes through five styles, so differences come from the style and the codes alone.
// Style 1 also drops the flag letters and the dash before the description; the other styles keep
// both.
TEST(Heading, EveryStyleWithAndWithoutFunctionNumbers) {
  const std::string title = "INT 21 U - DOS 3.1+ internal - SET PSP";
  const std::string desc = " - Dos 3.1+ Internal - Set Psp";
  struct Case {
    char style;
    const char* fn;
    const char* sub;
    std::string heading;
  } cases[] = {
      {'1', "4B", "00", "Int 21 Dos 3.1+ Internal - Set Psp"},
      {'2', "4B", "00", "Int 21  U" + desc},
      {'3', "4B", "00", "Int 21 Fn 4B00  U" + desc},
      {'4', "4B", "00", "Int 21, 4B00 ( U)" + desc},
      {'5', "4B", "00", "Int 214B00  U" + desc},
      {'3', "4B", "  ", "Int 21 Fn 4B  U" + desc},
      {'4', "4B", "  ", "Int 21, 4B ( U)" + desc},
      {'5', "4B", "  ", "Int 214B  U" + desc},
      {'3', "  ", "  ", "Int 21  U" + desc},
      {'4', "  ", "  ", "Int 21 ( U)" + desc},
      {'5', "  ", "00", "Int 21  U" + desc},  // a subfunction alone counts as none
  };
  for (const Case& c : cases) {
    RunState st;
    SetCodes(st, c.fn, c.sub);
    SetStyle(st.settings, c.style);
    EXPECT_EQ(HeadingOf(st, title), c.heading) << c.style << " " << c.fn << c.sub;
    // The flag letters are recorded even when the style does not print them, as in the style 1
    // case. The leading blank is part of the value.
    EXPECT_EQ(st.FlagLetters, " U");
  }
}

TEST(Heading, TheStyleThreeExample) {
  RunState st;
  SetCodes(st, "4B", "00");
  SetStyle(st.settings, '3');
  // The title has no flag letters, so their place in the format shrinks to nothing and the blanks
  // on either side of it meet. That is the double blank before the dash.
  EXPECT_EQ(HeadingOf(st, "INT 21 - DOS 2+ - EXEC - LOAD AND/OR EXECUTE PROGRAM"),
            "Int 21 Fn 4B00  - Dos 2+ - Exec - Load And/or Execute Program");
}

TEST(Heading, UserFormatsAreTakenAsTypedAndKeepTwentyCharacters) {
  struct Case {
    const char* format;
    std::string heading;
  } cases[] = {
      {"Fn %f, SubFn %s ->", "Int 21Fn 4B, SubFn 00 -> Dos"},
      {"%F%s -", "Int 21%F00 - Dos"},          // only lower case is a placeholder
      {"[%c|%f]%c", "Int 21[ U|4B]%c Dos"},     // the first of each only
      {"1234567890123456%c", "Int 211234567890123456 UPQ Dos"},
  };
  for (const Case& c : cases) {
    RunState st;
    SetCodes(st, "4B", "00");
    // The format is set directly, without SetStyle, and it follows the interrupt number with
    // nothing in between: "Int 21" and "Fn 4B" give "Int 21Fn 4B".
    st.settings.FormatFnSub = c.format;
    // Only the format that starts with "12" gets the long run of flags. Its 16 digits plus " UPQ"
    // make 20 characters, which shows that the limit applies after the placeholders are filled in,
    // not to the format as typed.
    std::string title = std::string("INT 21 ") + (c.format[1] == '2' ? "UPQRSTU" : "U") + " - DOS";
    EXPECT_EQ(HeadingOf(st, title), c.heading) << c.format;
  }
}

TEST(Heading, FlagLettersAndDescription) {
  struct Case {
    const char* title;
    const char* flags;
    const char* heading;  // style 2: " %c -"
  } cases[] = {
      {"INT 21 - DOS", "", "Int 21  - Dos"},
      {"INT 2F UP - X", " UP", "Int 2F  UP - X"},
      {"INT 2F ABCDEFGHIJ - X", " ABCDEF", "Int 2F  ABCDEF - X"},  // cut to 9, less two
      {"INT 2F no dash here", "", "Int 2F  - No Dash Here"},
      {"INT 7", "", "Int 7   -"},                                  // missing columns are blanks
      {"Please redistribute THIS", "", "Please Redistribute This"},  // no prefix, style or flags
  };
  for (const Case& c : cases) {
    RunState st;
    SetStyle(st.settings, '2');
    EXPECT_EQ(HeadingOf(st, c.title), c.heading) << c.title;
    // HeadingOf sets FlagLetters as a side effect, so this check has to follow the call above. A
    // new RunState for each case keeps one title's flags out of the next.
    EXPECT_EQ(st.FlagLetters, c.flags) << c.title;
  }
}

TEST(NormalizeTitle, CapitalisesWordsThenAppliesTheTableInOrder) {
  RunState st;
  // No table is loaded yet, so these first checks see capitalisation alone. Only a blank raises
  // the next letter: after a tab, a hyphen or a parenthesis it is lower case.
  EXPECT_EQ(NormalizeTitle(st, "DOS 2+ - EXEC"), "Dos 2+ - Exec");
  EXPECT_EQ(NormalizeTitle(st, "mIXED case\twords-and (PARENS)"), "Mixed Case\twords-and (parens)");
  // Only ASCII letters change, at every place of a long title; the letter
  // after a blank is raised across the blocks a title is read in.
  EXPECT_EQ(NormalizeTitle(st, "@AZ[`az{ \xc1\xe1 \x80ZZ word \x9a  AT 15|b ENDS HERE x"),
            "@az[`az{ \xc1\xe1 \x80zz Word \x9a  At 15|b Ends Here X");

  TempDir d;
  d.write("CONVERT.TXT",
          "Dos|DOS\r\n"
          "Abcdefghijklm|long\r\n"   // the from-text keeps 10 characters
          "Bios|BIOS-EXTENDED\r\n"   // and so does the to-text
          "Exe|EXE|x\r\n"            // split at the first "|"
          "DOS 2|Dos Two\r\n"        // sees what the pairs before it made
          "no bar here\r\n"          // ends the table
          "Exec|NEVER\r\n");
  st.settings.SourceDir = d.path() + "/";
  LoadConvertTable(st);
  // Five pairs, because the line without a bar stops the reading and the "Exec" pair after it is
  // not loaded.
  ASSERT_EQ(st.ConvertTable.size(), 5u);
  EXPECT_EQ(st.ConvertTable[1].first, "Abcdefghij");
  EXPECT_EQ(st.ConvertTable[2].second, "BIOS-EXTEN");
  EXPECT_EQ(st.ConvertTable[3].second, "EXE|x");
  // Each pair changes only the first place it finds. "Dos" becomes "DOS", "Exe" becomes "EXE|x",
  // then "DOS 2" matches what the first pair made and gives "Dos Two". The last "Dos" is left as
  // it was.
  EXPECT_EQ(NormalizeTitle(st, "DOS 2+ - EXEC - DOS"), "Dos Two+ - EXE|xc - Dos");
  EXPECT_EQ(NormalizeTitle(st, "BIOS ABCDEFGHIJK"), "BIOS-EXTEN longk");

  // Found without regard to case; a missing file leaves the table empty.
  std::remove(d.file("CONVERT.TXT").c_str());
  d.write("Convert.Txt", "Dos|DOS\r\n");
  LoadConvertTable(st);
  // A count of 1 and not 6 shows that loading replaces the earlier pairs instead of adding to
  // them.
  EXPECT_EQ(st.ConvertTable.size(), 1u);
  st.settings.SourceDir = d.path() + "/missing/";
  LoadConvertTable(st);
  EXPECT_TRUE(st.ConvertTable.empty());
}

TEST(CheckSection, SectionTitlesAndTheEntriesTheyHold) {
  // One state serves all the steps, since each answer depends on the headings before it.
  // Reordering the steps changes what is expected.
  RunState st;
  struct Step {
    const char* heading;
    bool new_section;
    const char* title;
    unsigned entries_after;
  } steps[] = {
      {"Int 00  - Divide Error", true, "Interrupt 00h  (  0) ^Bto^B 0Fh  ( 15)", 1},
      {"Int 01  - Single Step", false, "$$NO$$", 2},
      {"Int 0F  - Irq7", false, "$$NO$$", 3},
      {"Some text taken as a title", false, "", 3},
      {"Int 10  - Video", true, "Interrupt 10h  ( 16)", 1},
      {"Int 10  - Video Again", false, "", 2},
      {"Int 00  - Back Again", true, "Interrupt 00h  (  0) ^Bto^B 0Fh  ( 15)", 1},
      {"Int ef  - Lower Case", true, "Interrupt EFh  (239)", 1},
      {"Int F0  - Last Section", true, "Interrupt F0h  (240) ^Bto^B FFh  (255)", 1},
      {"Int F1  - User", false, "$$NO$$", 2},
      {"Int FF  - No Uses", false, "$$NO$$", 3},
      {"Int 2G  - Not Hex", true, "Interrupt 2Gh  ( 32)", 1},  // G counts as 0
      {"Please Redistribute The List", true, "Final Comments From Quistvar", 1},
      {"Int 20  - After It", false, "", 2},
  };
  for (const Step& s : steps) {
    SectionCheck c = CheckSection(st, s.heading);
    EXPECT_EQ(c.new_section, s.new_section) << s.heading;
    EXPECT_EQ(c.title, s.title) << s.heading;
    // The count restarts at 1 with each new section, and a heading that is not recognised leaves
    // it alone.
    EXPECT_EQ(st.EntriesInFile, s.entries_after) << s.heading;
  }
}

// A line with the bytes after it that the line reader lets be read.
struct ReadLine {
  std::string storage;
  // The filler is '#', which occurs in no keyword, so a converter that took bytes past the end for
  // text would show it in the result.
  explicit ReadLine(const std::string& text) : storage(text + std::string(platform::LineInput::kReadPast, '#')) {}
  // The view points into `storage`, so it must not outlive this object.
  std::string_view view() const { return std::string_view(storage).substr(0, storage.size() - platform::LineInput::kReadPast); }
};

// Runs `body` with a file to write to and returns what it holds.
template <typename Body>
std::string Written(RunState& st, Body body) {
  TempDir d;
  st.settings.OutputDir = d.path() + "/";
  // EXPECT and not ASSERT, because GoogleTest's fatal assertions can only be used in functions
  // that return void.
  EXPECT_TRUE(CreateOutput(st, st.section, "out"));
  // WriteShortEntryHead is given no file, so the current one is set here for it.
  st.CurrentFile = &st.section;
  body(st.section);
  // The file is closed before it is read back, so that buffered output has reached it.
  EXPECT_TRUE(CloseOutput(st, st.section));
  return d.read("out");
}

TEST(MarkKeywords, BoldKeywordsWithEmptyLinesBeforeThem) {
  struct Case {
    const char* line;
    std::string written;
  } cases[] = {
      {"Notes: see INT 2F", "\r\n^BNotes:^B see INT 2F\r\n"},
      {"Desc: no line before", "^BDesc:^B no line before\r\n"},
      {"Return: AX   Note: two", "\r\n\r\n^BReturn:^B AX   ^BNote:^B two\r\n"},
      {"SeeAlso: AH=4Bh,SeeAlso:", "\r\n^BSee Also:^B AH=4Bh,SeeAlso:\r\n"},
      {"Desc: x Notes: y Note: z", "\r\n\r\n^BDesc:^B x ^BNotes:^B y ^BNote:^B z\r\n"},
      {"Note that: none", "Note that: none\r\n"},
  };
  for (const Case& c : cases) {
    RunState st;
    std::string out = Written(st, [&](OutputFile& f) {
      // ConvertLine writes the empty lines to `f` itself and returns the text, so they land ahead
      // of the line. The temporary ReadLine lives until the whole statement ends, which covers the
      // use of its view.
      f.out.line(ConvertLine(st, f, ReadLine(c.line).view(), platform::LineInput::kColon));
    });
    EXPECT_EQ(out, c.written) << c.line;
  }
}

// Stops are at columns 4, 8, 12 and so on, counted from 1, and a tab gives at least one blank.
// After "abc" the next column is already 4, so the tab runs on to 8 and gives four blanks.
TEST(ExpandTabs4, TabStopsEveryFourColumns) {
  struct Case {
    const char* line;
    const char* expanded;
  } cases[] = {
      {"\tx", "   x"},       {"a\tx", "a  x"},          {"ab\tx", "ab x"},
      {"abc\tx", "abc    x"}, {"\t\tx", "       x"},     {"AX = 4B00h\t;x", "AX = 4B00h ;x"},
      {"no tab", "no tab"},
  };
  std::string buf;
  for (const Case& c : cases) EXPECT_EQ(ExpandTabs4(c.line, buf), c.expanded) << c.line;
  // The first tab fills column 251 and the second runs to 255, so "end" falls beyond the limit.
  EXPECT_EQ(ExpandTabs4(std::string(250, 'x') + "\t\tend", buf).size(), kTextCapacity);
}

// Bold keywords, each replaced where it first stands and the line cut to
// 255 after each, then tabs: the steps as plainly as they can be written.
std::string PlainConversion(std::string s, size_t* empty_lines) {
  // The order matters because each search sees the line as the earlier replacements and cuts left
  // it.
  const std::pair<const char*, const char*> keywords[] = {
      {"Desc:", "^BDesc:^B"}, {"Note:", "^BNote:^B"}, {"SeeAlso:", "^BSee Also:^B"},
      {"Return:", "^BReturn:^B"}, {"Notes:", "^BNotes:^B"}};
  *empty_lines = 0;
  for (const auto& [text, bold] : keywords) {
    size_t at = s.find(text);
    if (at == std::string::npos) continue;
    s.replace(at, std::strlen(text), bold);
    // Cutting inside the loop can destroy a later keyword. "SeeAlso:", 232 letters and
    // "Notes:Return:" make 253 characters; marking "SeeAlso:" gives 258, the cut leaves "Retu",
    // and "Return:" is no longer found or counted.
    if (s.size() > 255) s.resize(255);
    if (std::string(text) != "Desc:") ++*empty_lines;
  }
  std::string t;
  for (char c : s) {
    // With 0 characters so far this adds 3 blanks, with 2 it adds 1, and with 3 it adds 4.
    if (c == '\t') t.append(4 - (t.size() + 1) % 4, ' ');
    else t += c;
  }
  return t.substr(0, 255);
}

// The one pass that converts text lines, and the two steps one after the
// other, give what the plain steps give, short lines and long ones alike.
TEST(ConvertLine, BoldKeywordsThenTabs) {
  // These lines put keywords near the 255 limit or side by side. The 250 tabs expand to 999
  // blanks, so "Return:" vanishes from the text, yet its empty line is still expected.
  std::vector<std::string> lines = {
      "Return:\tAX\tNote:\tx",    "\tDesc:\tNotes:\tSeeAlso:\tReturn:\tNote:",
      "Note:Note:Notes:s:",          "Not\te: No:te: :Desc: esc: c:",
      "ab\tNotes:\t\t",             "::::\t:Note:",
      std::string(229, 'x') + "\tNote:", std::string(231, 'y') + "\tNote:\t",
      std::string(250, '\t') + "Return:", std::string(240, 'z') + "Desc:Note:",
      "SeeAlso:" + std::string(232, 'w') + "Notes:Return:",
  };
  // And a few thousand made of the letters that matter.
  const std::string letters = "\t: NoteDscAlRur";
  // A fixed seed gives the same lines in each run, so a failure can be repeated. The unsigned
  // arithmetic wraps by definition.
  uint32_t seed = 12345;
  for (int i = 0; i < 4000; ++i) {
    std::string l;
    size_t n = (seed = seed * 1103515245 + 12345) % 256;
    // The character is picked from bits 16 to 19, since the lowest bits of such a generator repeat
    // after a few steps.
    for (size_t j = 0; j < n; ++j) l += letters[(seed = seed * 1103515245 + 12345) >> 16 & 15];
    lines.push_back(l);
  }
  TempDir d;
  RunState st;
  st.settings.OutputDir = d.path() + "/";
  // An empty line is two bytes, CR and LF, so half the file's size is their number. This holds
  // because the converted text is only returned here, not written to the file.
  auto empty_lines_written = [&] { return d.read("out").size() / 2; };
  for (const std::string& l : lines) {
    size_t empty_lines = 0;
    std::string plain = PlainConversion(l, &empty_lines);
    ASSERT_TRUE(CreateOutput(st, st.section, "out"));
    ReadLine read(l);
    std::string one(ConvertLine(st, st.section, read.view(),
                                platform::LineInput::kTab | platform::LineInput::kColon));
    ASSERT_TRUE(CloseOutput(st, st.section));
    ASSERT_EQ(one, plain) << l;
    ASSERT_EQ(empty_lines_written(), empty_lines) << l;
    // Creating the file anew drops the empty lines of the first conversion, which would otherwise
    // be counted twice.
    ASSERT_TRUE(CreateOutput(st, st.section, "out"));
    // Two buffers, because the marked text is the input of the tab step while that step fills its
    // own.
    std::string marked_buf, tabs_buf;
    std::string two(ExpandTabs4(MarkKeywords(st, st.section, l, marked_buf), tabs_buf));
    ASSERT_TRUE(CloseOutput(st, st.section));
    ASSERT_EQ(two, plain) << l;
    ASSERT_EQ(empty_lines_written(), empty_lines) << l;
  }
}

// With a category the heading is padded or cut to 73 columns: 13 characters plus 60 blanks, or the
// first 73 of 88. The "!Short:" text is cut at 76 instead. Without the flag, or for a heading that
// does not begin with "Int", neither padding nor category is written.
TEST(WriteShortEntryHead, CategoryColumnForInterruptHeadings) {
  RunState st;
  st.CategoryLetter = 'D';
  std::string long_heading = "Int 21 Fn 4B00  - " + std::string(70, 'x');
  std::string out = Written(st, [&](OutputFile&) {
    WriteShortEntryHead(st, "Int 21  - Dos", true);
    WriteShortEntryHead(st, long_heading, true);
    WriteShortEntryHead(st, "Int 21  - Dos", false);
    WriteShortEntryHead(st, "Other", true);
  });
  EXPECT_EQ(out, "!Short: Int 21  - Dos\r\n\r\n^UInt 21  - Dos" + std::string(60, ' ') +
                     "^U  [^BD^B]\r\n\r\n"
                     "!Short: " + long_heading.substr(0, 76) + "\r\n\r\n^U" +
                     long_heading.substr(0, 73) + "^U  [^BD^B]\r\n\r\n"
                     "!Short: Int 21  - Dos\r\n\r\n^UInt 21  - Dos^U\r\n\r\n"
                     "!Short: Other\r\n\r\n^UOther^U\r\n\r\n");
}

TEST(GuideFileNames, NumberedFromOneAndWidenedPastNineHundredNinetyNine) {
  RunState st;
  // The counter is raised before it is used, so a new state gives 001. The name keeps a trailing
  // dot, which DiskName drops and CompiledName follows with the extension.
  EXPECT_EQ(NextGuideFileName(st), "QV001.");
  EXPECT_EQ(DiskName("QV001."), "QV001");
  EXPECT_EQ(CompiledName("QV001."), "QV001.NGO");
  // From 998 the next two names cross the limit of three digits, and the number grows to four
  // instead of being cut or wrapping.
  st.GuideFileCounter = 998;
  EXPECT_EQ(NextGuideFileName(st), "QV999.");
  EXPECT_EQ(NextGuideFileName(st), "QV1000.");
}

}  // namespace
}  // namespace lst2ng
