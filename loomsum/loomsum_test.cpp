/*
 * Checks the argument parser against a table of command lines, with the exact error texts, and the
 * heading for a range of volumes and for a single one. No volumes are read and no summary is
 * written.
 */
#include "loomsum/loomsum.h"

#include <gtest/gtest.h>

namespace loomsum {
namespace {

TEST(Arguments, DirectoryAndOutput) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string dir, output, error;
  } cases[] = {
      {{}, true, "", "", ""},
      {{"list"}, true, "list", "", ""},
      {{"-o", "out.sum", "list"}, true, "list", "out.sum", ""},
      {{"list", "-oout.sum"}, true, "list", "out.sum", ""},
      {{"-o", "-"}, true, "", "-", ""},
      {{"--", "-list"}, true, "-list", "", ""},
      {{"-o"}, false, "", "", "-o needs a file name (or - for standard output)"},
      {{"-o", ""}, false, "", "", "-o needs a file name (or - for standard output)"},
      {{"-o", "a", "-o", "b"}, false, "", "", "-o given twice"},
      {{"-x"}, false, "", "", "unknown option -x"},
      {{"a", "b"}, false, "", "", "more than one directory: a and b"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    // Labels a failure with the first argument, so cases that begin with "-o" share a label.
    std::string what = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(parse_arguments(c.args, &o, &error), c.ok) << what;
    EXPECT_EQ(error, c.error) << what;
    // After an error the options may be half filled, as "a b" leaves `dir` set to "a", so they are
    // compared only on success.
    if (c.ok) {
      EXPECT_EQ(o.dir, c.dir) << what;
      EXPECT_EQ(o.output, c.output) << what;
    }
  }
}

TEST(Heading, FiveLinesThatFitTheViewer) {
  std::vector<std::string> h = heading('A', 'R', 8734);
  ASSERT_EQ(h.size(), 5u);
  EXPECT_EQ(h[1], "Volumes INTERRUP.A to INTERRUP.R, summed up by loomsum");
  EXPECT_EQ(h[2], "8734 entries");
  EXPECT_EQ(h[3], "  INT AH AL  Description");
  for (const std::string& line : h) EXPECT_LT(line.size(), 80u) << line;
  // One volume and one entry take the singular forms.
  h = heading('A', 'A', 1);
  EXPECT_EQ(h[1], "Volume INTERRUP.A, summed up by loomsum");
  EXPECT_EQ(h[2], "1 entry");
}

}  // namespace
}  // namespace loomsum
