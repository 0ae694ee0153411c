/*
 * Checks the keyword string and the displayed heading that BuildKeywords makes from a topic title
 * and its category character. The keywords come in a fixed order: category, interrupt number,
 * registers, then the description with its dashes turned into semicolons. The tables cover titles
 * that match the full entry form, titles that fall back to plain text, and the dash replacement by
 * itself.
 */
#include "tolvarin/keywords.h"

#include <gtest/gtest.h>

#include "tolvarin/test_util.h"

using namespace tolvarin;

TEST(BuildKeywords, Examples) {
  struct Case {
    const char* title;
    // Capital letters give "D!;", other characters "v;" or "!;", while kTitlePage and '-' give no
    // prefix.
    char kind;
    bool equalBlanks;
    const char* displayed;
    const char* keywords;
  };
  // A full AX value such as 4400 yields AH and AX keywords, "--05" yields AL, and "----" yields no
  // register. "INT 21 - DOS FUNCTION CALLS" lacks the blank at index 11, so it gets no separate
  // "21". "INT 21 30--" has the length of a list title but not the word List, and stays as it is.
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
    // Has to follow the change of equalBlanks: BuildKeywords reads the register template and its
    // blank count, not the flag.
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
  // The dash inside the category text is split as well, because the replacement runs over the
  // finished string.
  EXPECT_EQ(keywords, "D!;DOS;kernel;INT 10;10;VIDEO");
  BuildKeywords(r.st, "INT 10 ---- - VIDEO", kTitlePage, keywords, displayed);
  EXPECT_EQ(keywords, "INT 10;10;VIDEO");
}

TEST(BuildKeywords, EveryDashBetweenBlanksBecomesASemicolon) {
  TestRun r;
  r.Derive();
  // A match uses up both of its blanks. In "a - - b" the second hyphen has no blank left before it
  // and stays.
  const std::pair<const char*, const char*> cases[] = {
      {"a - b - c", "a;b;c"}, {" - ", ";"}, {"a - - b", "a;- b"}, {"x -y- z", "x -y- z"},
      {" -  - ", ";;"},
  };
  for (const auto& c : cases) {
    std::string keywords, displayed;
    // The kind '-' adds no prefix, so the result shows the replacement alone.
    BuildKeywords(r.st, c.first, '-', keywords, displayed);
    EXPECT_EQ(keywords, c.second) << c.first;
  }
}
