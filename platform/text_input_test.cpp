#include "platform/text_input.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

using platform::TextInput;
using testing_support::TempDir;

namespace {
std::vector<std::string> pieces(const std::string& content, size_t cap, bool mark = true) {
  TempDir d;
  d.write("f", content);
  TextInput in;
  EXPECT_EQ(in.open(d.file("f"), mark), 0);
  std::vector<std::string> out;
  std::string p;
  while (in.read_piece(p, cap, true)) out.push_back(p);
  return out;
}
std::vector<std::string> lines(const std::string& content) {
  TempDir d;
  d.write("f", content);
  TextInput in;
  EXPECT_EQ(in.open(d.file("f")), 0);
  std::vector<std::string> out;
  std::string l;
  while (in.read_line(l)) out.push_back(l);
  return out;
}
using V = std::vector<std::string>;
}  // namespace

TEST(TextInput, PiecesDropCarriageReturnsAndStopAtEndMark) {
  EXPECT_EQ(pieces("ab\r\ncd\n", 128), (V{"ab\n", "cd\n"}));
  EXPECT_EQ(pieces("abcdef\n", 4), (V{"abc", "def", "\n"}));
  EXPECT_EQ(pieces("ab\ncd\x1Atail\n", 128), (V{"ab\n", "cd"}));
  EXPECT_EQ(pieces("ab\ncd\x1Atail\n", 128, false), (V{"ab\n", "cd\x1Atail\n"}));
  EXPECT_EQ(pieces("last", 128), (V{"last"}));
  EXPECT_EQ(pieces("", 128), V{});
}

TEST(TextInput, LinesEndAtCrLfLfOrLoneCr) {
  EXPECT_EQ(lines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
  EXPECT_EQ(lines("a\r\n\r\nb\r\n"), (V{"a", "", "b"}));
  EXPECT_EQ(lines("\xB0\xFF\n\x1A" "after"), (V{"\xB0\xFF"}));
}

TEST(TextInput, OpenReportsErrors) {
  TempDir d;
  TextInput in;
  EXPECT_EQ(in.open(d.file("nope")), ENOENT);
  EXPECT_EQ(in.open(d.path()), EISDIR);
}

TEST(TextInput, BulkLinesEqualLines) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + (i % 3 ? "\r\n" : i % 2 ? "\r" : "\n");
  const std::string inputs[] = {"", "a", "a\r\nb", "\n\n", "\r\r\n\r", "x\x1Ay\n", "\x1A", "ab\r", big,
                                big + "\x1A tail"};
  for (const std::string& content : inputs) {
    for (bool mark : {true, false}) {
      TempDir d;
      d.write("f", content);
      TextInput a, b;
      ASSERT_EQ(a.open(d.file("f"), mark), 0);
      ASSERT_EQ(b.open(d.file("f"), mark), 0);
      std::string la, lb;
      bool ea = false, eb = false;
      for (;;) {
        bool ra = a.read_line(la, &ea), rb = b.read_line_bulk(lb, &eb);
        ASSERT_EQ(ra, rb);
        if (!ra) break;
        ASSERT_EQ(la, lb);
        ASSERT_EQ(ea, eb);
      }
    }
  }
}
