/*
 * Pins the line classification and the column cutting to literal lines. One test covers prefixes
 * and section names. The other sends a table of dividers through both parse_divider and
 * divider_key, which read the same columns 11 to 22.
 */
#include "listformat/line_kinds.h"

#include <gtest/gtest.h>

using namespace listformat;

TEST(LineKinds, DividerAndTitleTests) {
  EXPECT_TRUE(is_divider_candidate("--------D-2101-------------------------------"));
  EXPECT_FALSE(is_divider_candidate("-------"));
  EXPECT_TRUE(is_title_line("INT 21 - DOS"));
  EXPECT_FALSE(is_title_line("INT21"));
  EXPECT_FALSE(is_title_line(" INT 21"));
  EXPECT_TRUE(is_section_divider("--------!---FLAGS-----------------------------"));
  EXPECT_EQ(section_name("--------!---FLAGS-----------------------------"), "FLAGS");
  EXPECT_EQ(section_name("--------!---Section-----"), "Section");
}

// A section name starts in column 13, so FLAGS spreads over ah "FL", al "AG" and reg "S-". The
// last two rows end at columns 12 and 8, and the fields beyond come from the fill.
TEST(LineKinds, DividerFieldsWithMissingColumnsAsHyphens) {
  struct Case {
    const char* line;
    char cat;
    const char* intr;
    const char* ah;
    const char* al;
    const char* reg;
    const char* value;
    const char* key;
  } cases[] = {
      {"--------D-2101-------------------------------", 'D', "21", "01", "--", "--", "----", "2101"},
      {"--------!---FLAGS-----------------------------", '!', "--", "FL", "AG", "S-", "----", "--FLAGS"},
      {"----------2144--BX0001-----------------------", '-', "21", "44", "--", "BX", "0001", "2144--BX0001"},
      {"----------2F", '-', "2F", "--", "--", "--", "----", "2F"},
      {"--------", '-', "--", "--", "--", "--", "----", ""},
  };
  // The rows share these expectations, so each one prints the line to tell which row failed.
  for (const Case& c : cases) {
    DividerFields f = parse_divider(c.line);
    EXPECT_EQ(f.category, c.cat) << c.line;
    EXPECT_EQ(f.interrupt, c.intr) << c.line;
    EXPECT_EQ(f.ah, c.ah) << c.line;
    EXPECT_EQ(f.al, c.al) << c.line;
    EXPECT_EQ(f.reg, c.reg) << c.line;
    EXPECT_EQ(f.reg_value, c.value) << c.line;
    EXPECT_EQ(divider_key(c.line), c.key) << c.line;
  }
  EXPECT_EQ(columns("abc", 2, 5), "bc--");
  EXPECT_EQ(column("abc", 1), 'a');
  EXPECT_EQ(column("abc", 4, '?'), '?');
}
