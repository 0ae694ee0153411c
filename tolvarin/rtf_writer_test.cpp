#include "tolvarin/rtf_writer.h"

#include <gtest/gtest.h>

#include "tolvarin/test_util.h"
#include "tolvarin/text_ops.h"

using namespace tolvarin;

TEST(EscapeRtf, BracesBackslashesAndHighBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"Use {braces} and \\ here", "Use \\{braces\\} and \\\\ here"},
      {"\xE1", "\\'E1"},
      {"\x81\xFF\x80", "\\'81\\'FF\\'80"},
      {"tab\tstays", "tab\tstays"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeRtf(c.first), c.second) << c.first;
}

TEST(ReadRtfLine, EscapesEachLineAndKeepsLongOnes) {
  TestRun r;
  std::string longline(400, 'x');
  r.dir.write("in", "a{b\r\n" + longline + "\n\xE1\x1Atail");
  platform::TextInput in;
  ASSERT_EQ(in.open(r.dir.file("in")), 0);
  std::string line;
  ASSERT_TRUE(ReadRtfLine(in, line));
  EXPECT_EQ(line, "a\\{b");
  ASSERT_TRUE(ReadRtfLine(in, line));
  EXPECT_EQ(line, longline);
  ASSERT_TRUE(ReadRtfLine(in, line));
  EXPECT_EQ(line, "\\'E1");
  EXPECT_FALSE(ReadRtfLine(in, line));
}

TEST(WriteJump, TabsExpandToStopsEveryEightColumns) {
  const std::pair<std::string, std::string> cases[] = {
      {"ab\tc", "ab      c"},
      {"\tx", "        x"},
      {"1234567\tx", "1234567 x"},
      {"12345678\tx", "12345678        x"},
      {"a\t\tb", "a               b"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandTabs(c.first), c.second) << c.first;

  TestRun r;
  r.Derive();
  RtfFile f;
  ASSERT_TRUE(CreateRtf(r.st, f, "J.RTF"));
  WriteJump(f, "ab\tc", "id");
  WritePar(f, "text");
  WritePar(f, "");
  EXPECT_EQ(r.Written(f), "\\par {\\uldb ab      c}{\\v id}\r\n\\par text\r\n\\par \r\n");
}

TEST(WriteTabStops, SpacingFollowsTheTextSize) {
  const struct {
    int deciPoints, n;
    const char* line;
  } cases[] = {
      {90, 10, "\\tx842\\tx1684\\tx2526\\tx3368\\tx4210\\tx5052\\tx5894\\tx6736\\tx7578\\tx8420\r\n"},
      {90, 3, "\\tx842\\tx1684\\tx2526\r\n"},
      {100, 2, "\\tx935\\tx1871\r\n"},
      {32767, 10, nullptr},
      {90, 0, "\r\n"},
  };
  for (const auto& c : cases) {
    TestRun r;
    r.st.set.deciPoints = c.deciPoints;
    r.Derive();
    RtfFile f;
    ASSERT_TRUE(CreateRtf(r.st, f, "T.RTF"));
    WriteTabStops(r.st, f, c.n);
    std::string out = r.Written(f);
    if (c.line) EXPECT_EQ(out, c.line);
    else EXPECT_NE(out.find("\\tx2759112\\tx3065680\r\n"), std::string::npos) << out;  // no 32-bit overflow
  }
}

TEST(CreateRtf, HeadWithDefaultsAndCloseBrace) {
  TestRun r;
  r.Derive();
  RtfFile f;
  ASSERT_TRUE(CreateRtf(r.st, f, "H.RTF"));
  CloseRtf(f);
  EXPECT_EQ(r.dir.read("H.RTF"),
            "{\\rtf1\\pc \\deff1{\\fonttbl{\\f0\\froman Times New Roman;}\r\n"
            "{\\f1\\fmodern Courier New;}}\r\n"
            "{\\colortbl \\red255\\green0\\blue0;\\red0\\green0\\blue0;\r\n"
            "\\red0\\green0\\blue255;\\red255\\green255\\blue255;}\r\n"
            "\\plain\\fs18\\pard\\keep\r\n"
            "}\r\n");
}

TEST(CreateRtf, FailureIsFatalWithTheDesignedMessage) {
  TestRun r;
  r.st.set.OutPath = r.dir.path() + "/missing/";
  RtfFile f;
  EXPECT_FALSE(CreateRtf(r.st, f, "INDEX.RTF"));
  EXPECT_EQ(r.st.exit_status, 1);
  EXPECT_EQ(r.st.error, "Error craeting " + r.dir.path() + "/missing/INDEX.RTF");
}

TEST(CreateBodyRtf, NamesCountUpAndJoinTheFileList) {
  TestRun r;
  r.Derive();
  ASSERT_EQ(r.st.hpj.create(r.dir.file("P")), 0);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(CreateBodyRtf(r.st, r.st.body));
    CloseRtf(r.st.body);
  }
  r.st.hpj.close();
  EXPECT_EQ(r.dir.read("P"), "MERVAK0.RTF\r\nMERVAK1.RTF\r\n");
  EXPECT_TRUE(r.dir.exists("MERVAK1.RTF"));
}

TEST(BuildKeywords, Examples) {
  struct Case {
    const char* title;
    char kind;
    bool equalBlanks;
    const char* displayed;
    const char* keywords;
  };
  const Case cases[] = {
      {"INT 21 30-- - DOS 1+ - GET DOS VERSION", 'D', true,
       "{{INT 21}} 30-- - DOS 1+ - GET DOS VERSION",
       "D!;INT 21;21;AH = 30;INT 21 AH = 30;21 30;DOS 1+;GET DOS VERSION"},
      {"INT 21 4400 - DOS 2+ - IOCTL - GET DEVICE INFORMATION", 'D', true,
       "{{INT 21}} 4400 - DOS 2+ - IOCTL - GET DEVICE INFORMATION",
       "D!;INT 21;21;AH = 44;INT 21 AH = 44;21 44;AX = 4400;INT 21 AX = 4400;21 4400;DOS 2+;"
       "IOCTL;GET DEVICE INFORMATION"},
      {"INT 2F --05 - EXAMPLE - FUNCTION FIVE", 'v', true,
       "{{INT 2F}} --05 - EXAMPLE - FUNCTION FIVE",
       "v;INT 2F;2F;AL = 05;INT 2F AL = 05;2F --05;EXAMPLE;FUNCTION FIVE"},
      {"INT 21 30-- - DOS 1+ - GET DOS VERSION", 'D', false,
       "{{INT 21}} 30-- - DOS 1+ - GET DOS VERSION",
       "D!;INT 21;21;AH=30;INT 21 AH=30;21 30;DOS 1+;GET DOS VERSION"},
      {"INT 21 4400 - DOS 2+ - IOCTL", 'D', false, "{{INT 21}} 4400 - DOS 2+ - IOCTL",
       "D!;INT 21;21;AH=44;INT 21 AH=44;21 44;AX=4400;INT 21 AX=4400;21 4400;DOS 2+;IOCTL"},
      {"INT 2F --05 - EXAMPLE", 'v', false, "{{INT 2F}} --05 - EXAMPLE",
       "v;INT 2F;2F;AL=05;INT 2F AL=05;2F --05;EXAMPLE"},
      {"INT 10 ---- - VIDEO - SET MODE", 'V', true, "{{INT 10}} ---- - VIDEO - SET MODE",
       "V!;INT 10;10;VIDEO;SET MODE"},
      {"INT 21 30-- - DOS 1+", 'd', true, "{{INT 21}} 30-- - DOS 1+",
       "d;INT 21;21;AH = 30;INT 21 AH = 30;21 30;DOS 1+"},
      {"Interrupt List Contents", kTitlePage, true, "Interrupt List Contents",
       "Interrupt List Contents"},
      {"INT 21 List", kTitlePage, true, "INT 21 List", "INT 21;21;INT 21 List"},
      {"INT 21 - DOS FUNCTION CALLS", kTitlePage, true, "INT 21 - DOS FUNCTION CALLS",
       "INT 21;DOS FUNCTION CALLS"},
      {"FLAGS", '!', true, "FLAGS", "!;FLAGS"},
      {"Credits", '-', true, "Credits", "Credits"},
      {"INT 21 30-- - DOS 1+", kTitlePage, true, "{{INT 21}} 30-- - DOS 1+",
       "INT 21;21;AH = 30;INT 21 AH = 30;21 30;DOS 1+"},
      {"INT 21 30--", 'D', true, "INT 21 30--", "D!;INT 21 30--"},
  };
  for (const Case& c : cases) {
    TestRun r;
    r.st.set.equalBlanks = c.equalBlanks;
    r.Derive();
    std::string keywords, displayed;
    BuildKeywords(r.st, c.title, c.kind, keywords, displayed);
    EXPECT_EQ(displayed, c.displayed) << c.title;
    EXPECT_EQ(keywords, c.keywords) << c.title;
  }
}

TEST(BuildKeywords, CategoryKeywordsComeFirst) {
  TestRun r;
  r.Derive();
  r.st.CategoryKeys.Set('D', "DOS - kernel");
  std::string keywords, displayed;
  BuildKeywords(r.st, "INT 10 ---- - VIDEO", 'D', keywords, displayed);
  EXPECT_EQ(keywords, "D!;DOS;kernel;INT 10;10;VIDEO");
  BuildKeywords(r.st, "INT 10 ---- - VIDEO", kTitlePage, keywords, displayed);
  EXPECT_EQ(keywords, "INT 10;10;VIDEO");
}

TEST(WriteTopicHeader, FootnotesAndPlainHeading) {
  TestRun r;
  r.Derive();
  RtfFile f;
  ASSERT_TRUE(CreateRtf(r.st, f, "T.RTF"));
  WriteTopicHeader(r.st, f, "Credits", "IdCredit", "m:1", '-');
  WriteTopicHeader(r.st, f, "", "partComp", "", '-');
  EXPECT_EQ(r.Written(f),
            "\\page\\pard\\keepn\\li1060\\fi-1060\r\n"
            "#{\\footnote{#} IdCredit}\r\n"
            "${\\footnote{$} Credits}\r\n"
            "+{\\footnote{+} m:1}\r\n"
            "K{\\footnote{K} Credits}\r\n"
            "{\\f0\\fs28 Credits}\r\n"
            "\\par\\pard\\keep\r\n"
            "\\page\\pard\\keepn\\li1060\\fi-1060\r\n"
            "#{\\footnote{#} partComp}\r\n"
            "K{\\footnote{K} }\r\n"
            "{\\f0\\fs28 }\r\n"
            "\\par\\pard\\keep\r\n");
}

TEST(TitlePage, GapsInTheFirstLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"A\t\tB\tC", "A      B      C"},
      {"A\tB\tC\tD", "A      B      C\tD"},
      {"Title\t\t\t", "Title      "},
      {"Release 61          Last change", "Release 61      Last change"},
      {"A       B", "A       B"},
      {"A\tB         C", "A      B      C"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CloseTitleGaps(c.first), c.second) << c.first;
}

TEST(TitlePage, StampAndHeadingOfATitlePageTopic) {
  std::tm t{};
  t.tm_year = 94;
  t.tm_mon = 4;
  t.tm_mday = 17;
  t.tm_hour = 9;
  t.tm_min = 5;
  EXPECT_EQ(CompileStamp(t), "1994-05-17 - 9:05");
  t.tm_hour = 14;
  EXPECT_EQ(CompileStamp(t), "1994-05-17 - 14:05");

  struct Case {
    bool filter, scroll;
    const char* heading;
  };
  const Case cases[] = {
      {false, true,
       "{\\f0\\fs28 {\\keep Line one      end\r\n"
       "\\par{\\fs24 Line two\r\n"
       "\\par MERVAK.HLP compiled 1994-05-17 - 14:05.}\r\n"
       "\\par\\pard\r\n"
       "\\par}Interrupts}\r\n"},
      {true, false,
       "{\\f0\\fs28 {\\keep Line one      end\r\n"
       "\\par{\\fs24 Line two\r\n"
       "\\par MERVAK.HLP compiled 1994-05-17 - 14:05.    {\\ul Partial compilation.}{\\v "
       "partComp}}\r\n"
       "\\par\r\n"
       "\\par}Interrupts}\r\n"},
  };
  for (const Case& c : cases) {
    TestRun r;
    r.st.set.scrollIndexTitle = c.scroll;
    if (c.filter) r.st.set.filterFile = "f.flt";
    r.Derive();
    r.dir.write("Interrup.A", "Line one\t\tend\r\nLine two\r\nmore\r\n");
    ASSERT_TRUE(BuildTitlePage(r.st, t));
    RtfFile f;
    ASSERT_TRUE(CreateRtf(r.st, f, "T.RTF"));
    WriteTopicHeader(r.st, f, "Interrupts", "idInterrupts", "m:4", kTitlePage);
    std::string out = r.Written(f);
    size_t at = out.find("{\\f0");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(out.substr(at), std::string(c.heading) + "\\par\\pard\\keep\r\n");
  }
}

TEST(TitlePage, ListFileFirstAndLinesCutTo99) {
  TestRun r;
  r.Derive();
  r.dir.write("INTERRUP.LST", std::string(120, 'L') + "\r\n{second}\r\n");
  r.dir.write("INTERRUP.A", "volume\r\n");
  std::tm t{};
  ASSERT_TRUE(BuildTitlePage(r.st, t));
  EXPECT_EQ(r.st.title_head.substr(0, 7 + 99 + 2), "{\\keep " + std::string(99, 'L') + "\r\n");
  EXPECT_NE(r.st.title_head.find("{\\fs24 \\{second\\}\r\n"), std::string::npos);
}

TEST(TitlePage, NoListIsFatal) {
  TestRun r;
  r.Derive();
  std::tm t{};
  EXPECT_FALSE(BuildTitlePage(r.st, t));
  EXPECT_EQ(r.st.exit_status, 1);
  EXPECT_EQ(r.st.error, "Unable to open INTERRUP file");
}

TEST(CutRtf, NeverSplitsAnEscape) {
  const struct {
    const char* text;
    size_t n;
    const char* cut;
  } cases[] = {
      {"abcdef", 4, "abcd"},   {"ab\\{cd", 3, "ab"},    {"ab\\{cd", 4, "ab\\{"},
      {"a\\'E1b", 3, "a"},     {"a\\'E1b", 5, "a\\'E1"}, {"\\\\x", 1, ""},
      {"short", 99, "short"},
  };
  for (const auto& c : cases) EXPECT_EQ(CutRtf(c.text, c.n), c.cut) << c.text << " " << c.n;
}

TEST(BuildKeywords, EveryDashBetweenBlanksBecomesASemicolon) {
  TestRun r;
  r.Derive();
  const std::pair<const char*, const char*> cases[] = {
      {"a - b - c", "a;b;c"}, {" - ", ";"}, {"a - - b", "a;- b"}, {"x -y- z", "x -y- z"},
      {" -  - ", ";;"},
  };
  for (const auto& c : cases) {
    std::string keywords, displayed;
    BuildKeywords(r.st, c.first, '-', keywords, displayed);
    EXPECT_EQ(keywords, c.second) << c.first;
  }
}
