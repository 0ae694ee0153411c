/*
 * Checks the title page from gap closing and stamp up to the finished topic heading, using list
 * files written into the scratch directory of a TestRun. Derive comes before BuildTitlePage in
 * each test, as the pieces take in derived settings.
 */
#include "tolvarin/title_page.h"

#include <gtest/gtest.h>

#include "tolvarin/test_util.h"
#include "tolvarin/text_ops.h"

using namespace tolvarin;

// Only two gaps are closed, so the third tab in "C\tD" stays, and 7 blanks are one too few for a
// gap.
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
  // tm_year counts from 1900 and tm_mon from 0, so 94 and 4 stand for May 1994.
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
    // Naming a filter file is enough; Derive turns it into FilterMode.
    if (c.filter) r.st.set.filterFile = "f.flt";
    r.Derive();
    // With no interrup.lst present, this also covers the fallback to interrup.a and the search
    // without regard to case.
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
  // The lengths are 7 for "{\\keep ", 99 for the cut line and 2 for the line end.
  EXPECT_EQ(r.st.title_head.substr(0, 7 + 99 + 2), "{\\keep " + std::string(99, 'L') + "\r\n");
  // Braces of the list arrive escaped, so they cannot open or close a group in the heading.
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

// In "ab\\{cd" the escape fills places 3 and 4, so a cut at 3 drops it whole. "\\'E1" takes four
// places and, after the "a", needs a limit of at least 5.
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
