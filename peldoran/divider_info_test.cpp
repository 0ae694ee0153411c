/*
 * Checks the path from a divider line to an index title: take_divider_info makes the key and its
 * length, and short_title spaces the key by that length. A last case gives short_title a key of
 * length 0.
 */
#include "peldoran/divider_info.h"

#include <gtest/gtest.h>

using peldoran::DividerInfo;
using peldoran::short_title;
using peldoran::take_divider_info;

TEST(DividerInfo, TopicNamesAndShortTitles) {
  struct Case {
    const char* divider;
    bool categories;
    const char* info;
    // Negative when a category letter was attached, and then counts the "_" and the letter:
    // "2101_D" gives -(4 + 2) = -6.
    int length;
    const char* title;
  } cases[] = {
      {"--------D-21----------------------------------\n", false, "21", 2, "21"},
      {"----------2101--------------------------------\n", false, "2101", 4, "21 01"},
      {"--------D-2101--------------------------------\n", true, "2101_D", -6, "21 01 D"},
      {"--------D-2101--------------------------------\n", false, "2101", 4, "21 01"},
      {"----------2101--------------------------------\n", true, "2101", 4, "21 01"},
      {"----------2F--80------------------------------\n", false, "2F__80", 6, "2F __80"},
      {"----------2144--BX0001------------------------\n", false, "2144__BX0001", 12, "21 44   BX0001"},
      {"--------V-10----BX----------------------------\n", true, "10____BX_V", -10, "10      BX V"},
      {"----------214B01------------------------------\n", false, "214B01", 6, "21 4B01"},
      {"----------21------------------------------\n", false, "21", 2, "21"},
      // Short lines: missing columns (the line end among them) count as "-".
      {"--------D-2101\n", true, "2101_D", -6, "21 01 D"},
      {"----------2F\n", false, "2F", 2, "2F"},
      {"----------21--", false, "21", 2, "21"},
      {"--------D\n", true, "", 0, ""},
      {"--------\n", true, "", 0, ""},
      {"----------------------------------------------\n", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    DividerInfo info = take_divider_info(c.divider, c.categories);
    EXPECT_EQ(info.text, c.info) << c.divider;
    EXPECT_EQ(info.length, c.length) << c.divider;
    // The title depends on the length too: "10____BX_V" has 10, above 8, so it gets the second
    // blank and its filler "_" turn blank, while "2F__80" has 6 and keeps them.
    EXPECT_EQ(short_title(info), c.title) << c.divider;
  }
}

// Length 0 is what read_entry_head passes when it took the number from the title line; no blanks
// are put in.
TEST(DividerInfo, TitleNumberWhenTheDividerHasNone) {
  EXPECT_EQ(short_title(DividerInfo{"2F", 0}), "2F");
}
