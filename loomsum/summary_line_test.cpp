#include "loomsum/summary_line.h"

#include <gtest/gtest.h>

namespace loomsum {
namespace {

TEST(SummaryLine, FieldsAndTitleShapes) {
  const std::string d45 = "--------D-214C------------------------------";
  struct Case {
    const char* name;
    std::string divider, title, line;
  } cases[] = {
      {"no flag", d45, "INT 21 - DOS 2+ - EXIT", "D21 4C -- DOS 2+ - EXIT"},
      {"one flag", "--------O-2F1600----------------------------", "INT 2F U - X - CHECK",
       "O2F 16 00 U> X - CHECK"},
      {"two flags", "--------O-2F1601----------------------------", "INT 2F UR - X",
       "O2F 16 01 UR> X"},
      {"flag and blank", d45, "INT 21 P  - TWO", "D21 4C -- P > TWO"},
      {"AL only", "--------V-10--05----------------------------", "INT 10 - AL ONLY",
       "V10 -- 05 AL ONLY"},
      {"no category, short divider", "--------D-21", "INT 21 - SHORT", "D21 -- -- SHORT"},
      {"no category letter", "----------2130", "INT 21 - NONE", "-21 30 -- NONE"},
      {"empty description", d45, "INT 21 - ", "D21 4C --"},
      // Titles the viewer cannot find are listed as best they can be.
      {"three flags", d45, "INT 21 URX - THREE", "D21 4C -- URX> THREE"},
      {"no \" - \"", d45, "INT 21 NO DASH", "D21 4C -- NO DASH"},
      {"bare number", d45, "INT 21", "D21 4C --"},
      {"tab after the number", d45, "INT 21\t- TAB", "D21 4C -- TAB"},
      {"tab expanded", d45, "INT 21 - A\tB", "D21 4C -- A     B"},
      // A damaged divider keeps the columns of the row.
      {"tab in the fields", "--------\t-21\t3", "INT 21 - X", " 21  3 -- X"},
  };
  for (const Case& c : cases) EXPECT_EQ(summary_line(c.divider, c.title), c.line) << c.name;
}

TEST(SummaryLine, CutToOneRowOfTheViewer) {
  const std::string d = "--------D-214C------------------------------";
  std::string line = summary_line(d, "INT 21 - " + std::string(100, 'x'));
  EXPECT_EQ(line, "D21 4C -- " + std::string(kLineWidth - 10, 'x'));
  // A tab near the end of the row may not push it past the width either.
  line = summary_line(d, "INT 21 - " + std::string(65, 'x') + "\tyy");
  EXPECT_EQ(line, "D21 4C -- " + std::string(65, 'x'));
  // Blanks at the cut are trimmed, bytes from 80h up kept.
  line = summary_line(d, "INT 21 - \x80\xff" + std::string(67, 'x') + "   more");
  EXPECT_EQ(line, "D21 4C -- \x80\xff" + std::string(67, 'x'));
}

}  // namespace
}  // namespace loomsum
