/*
 * Checks the readers of TextInput on files in a temporary directory. read_piece and read_line are
 * first held against results written out by hand; then they are the measure for the faster
 * readers, which run on objects of their own over the same file and must agree at each step. The
 * large inputs come out the same on each run and exceed the 65536-byte buffer, so that refills are
 * covered too.
 */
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
  // Capacity 4 leaves 3 bytes a piece: the six letters fill two, and the line feed comes alone as
  // a third.
  EXPECT_EQ(pieces("abcdef\n", 4), (V{"abc", "def", "\n"}));
  EXPECT_EQ(pieces("ab\ncd\x1Atail\n", 128), (V{"ab\n", "cd"}));
  EXPECT_EQ(pieces("ab\ncd\x1Atail\n", 128, false), (V{"ab\n", "cd\x1Atail\n"}));
  EXPECT_EQ(pieces("last", 128), (V{"last"}));
  EXPECT_EQ(pieces("", 128), V{});
}

TEST(TextInput, LinesEndAtCrLfLfOrLoneCr) {
  EXPECT_EQ(lines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
  // The empty line between two line ends counts, but none follows the last CR LF.
  EXPECT_EQ(lines("a\r\n\r\nb\r\n"), (V{"a", "", "b"}));
  // The literal is split because the first letter of "after" would extend the hex escape.
  EXPECT_EQ(lines("\xB0\xFF\n\x1A" "after"), (V{"\xB0\xFF"}));
}

TEST(TextInput, OpenReportsErrors) {
  TempDir d;
  TextInput in;
  EXPECT_EQ(in.open(d.file("nope")), ENOENT);
  // A directory can be opened read-only without error, so the refusal comes from the fstat test in
  // open().
  EXPECT_EQ(in.open(d.path()), EISDIR);
}

TEST(TextInput, BulkLinesAndLineViewsEqualLines) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + (i % 3 ? "\r\n" : i % 2 ? "\r" : "\n");
  // Lines around a 64-byte block, a piece and two, each line end and an end
  // mark at and after the 64th byte, across many buffer refills.
  std::string sized;
  for (int round = 0; round < 300; ++round) {
    for (size_t n : {62, 63, 64, 65, 126, 127, 128, 254, 255}) {
      const char* ends[] = {"\r\n", "\n", "\r", "\x1A"};
      // Index 3, the end mark, comes up in the last round alone, first after 66 letters (n = 64:
      // 363 % 4 is 3).
      sized += std::string(n + size_t(round % 3), 'x') + ends[(n + size_t(round)) % (round == 299 ? 4 : 3)];
    }
  }
  const std::string inputs[] = {"", "a", "a\r\nb", "\n\n", "\r\r\n\r", "x\x1Ay\n", "\x1A", "ab\r", big,
                                big + "\x1A tail", sized};
  for (const std::string& content : inputs) {
    for (bool mark : {true, false}) {
      TempDir d;
      d.write("f", content);
      TextInput a, b, c;
      ASSERT_EQ(a.open(d.file("f"), mark), 0);
      ASSERT_EQ(b.open(d.file("f"), mark), 0);
      ASSERT_EQ(c.open(d.file("f"), mark), 0);
      std::string la, lb, scratch;
      std::string_view lc;
      bool ea = false, eb = false, ec = false;
      for (;;) {
        bool ra = a.read_line(la, &ea), rb = b.read_line_bulk(lb, &eb);
        bool rc = c.read_line_view(lc, scratch, &ec);
        ASSERT_EQ(ra, rb);
        ASSERT_EQ(ra, rc);
        if (!ra) break;
        ASSERT_EQ(la, lb);
        ASSERT_EQ(la, lc);
        // The flag tells a last line without an end from one with it: for "a\r\nb" it is true,
        // then false.
        ASSERT_EQ(ea, eb);
        ASSERT_EQ(ea, ec);
      }
    }
  }
}

TEST(TextInput, PieceViewsEqualPieces) {
  // Lines around the piece capacity, lone and paired CRs, end marks, and
  // enough text to cross buffer refills.
  uint32_t seed = 12345;
  // The comma returns bits 16 to 30 of the new state, 0 to 32767; unsigned overflow wraps, so the
  // sequence repeats on each run.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  std::string text;
  while (text.size() < 300000) {
    // A piece of capacity 128 holds 126 letters and the LF; lengths of 120 to 131 fall on both
    // sides of that.
    size_t len = next() % 8 == 0 ? 120 + next() % 12 : next() % 60;
    for (size_t i = 0; i < len; ++i) {
      unsigned r = next() % 200;
      text += r == 0 ? '\r' : r == 1 ? '\\' : char('a' + r % 26);
    }
    text += next() % 3 ? "\r\n" : "\n";
  }
  TempDir d;
  for (bool mark : {false, true}) {
    SCOPED_TRACE(mark);
    std::string with_mark = text;
    // This byte is plain text when marks are off and the end of the input when they are on.
    with_mark[250000] = '\x1A';
    d.write("t", with_mark);
    TextInput a, b;
    ASSERT_EQ(a.open(d.file("t"), mark), 0);
    ASSERT_EQ(b.open(d.file("t"), mark), 0);
    std::string piece, scratch;
    std::string_view view;
    size_t n = 0;
    for (;; ++n) {
      bool got = a.read_piece(piece, 128, true);
      ASSERT_EQ(b.read_piece_view(view, 128, scratch), got) << n;
      if (!got) break;
      ASSERT_EQ(std::string(view), piece) << n;
    }
    EXPECT_GT(n, 5000u);
  }
}

TEST(TextInput, PlainRunsHoldOnlyWholePlainLines) {
  // Mostly CR LF lines, with dividers, title lines, lines that begin with
  // hyphens, lines around the piece capacity, lone CRs and LFs and an end
  // mark, so that every kind of stop falls at every place in a 64-byte block.
  uint32_t seed = 777;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  std::string text;
  while (text.size() < 400000) {
    unsigned kind = next() % 40;
    // Kind 0 is a divider, 1 has seven hyphens, one short of the prefix, 6 is a divider with its
    // title line, and 7 a title line with no divider of its own. Below, 2 gives 124 to 129
    // letters, 3 and 5 put an extra CR before CR LF, and 4 ends with LF alone.
    if (kind == 0) text += "--------D-21----";
    if (kind == 1) text += "-------x";
    if (kind == 6) text += "--------D-2101--\r\nINT 21";
    if (kind == 7) text += "INT 21";
    size_t len = kind == 2 ? 124 + next() % 6 : next() % 70;
    for (size_t i = 0; i < len; ++i) text += char('a' + next() % 26);
    if (kind == 3) text += '\r';
    text += kind == 4 ? "\n" : kind == 5 ? "\r\r\n" : "\r\n";
  }
  text[390001] = '\x1A';
  TempDir d;
  d.write("t", text);
  for (bool mark : {false, true}) {
    SCOPED_TRACE(mark);
    TextInput a, b;
    ASSERT_EQ(a.open(d.file("t"), mark), 0);
    ASSERT_EQ(b.open(d.file("t"), mark), 0);
    std::string piece, scratch;
    std::string_view view;
    const TextInput::RunPrefixes entry_start("--------", "INT ");
    size_t in_runs = 0, pairs = 0, entries = 0;
    for (size_t n = 0;; ++n) {
      // This call never refills the buffer, so the first run is empty; the read_piece_view at the
      // end of the loop brings in the data.
      TextInput::PlainRun taken = b.read_plain_run(128, entry_start);
      std::string_view run = taken.lines;
      // A divider candidate comes with the line after it, never a title line.
      bool partner = false;
      while (!run.empty()) {
        size_t end = run.find('\n');
        ASSERT_NE(end, std::string_view::npos) << n;
        std::string_view line = run.substr(0, end + 1);
        run.remove_prefix(end + 1);
        ASSERT_TRUE(a.read_piece(piece, 128, true)) << n;
        ASSERT_GE(line.size(), 2u);
        ASSERT_EQ(line.substr(line.size() - 2), "\r\n") << n;
        // A run keeps the CR that read_piece drops: "ab\r\n" here stands against "ab\n".
        ASSERT_EQ(std::string(line.substr(0, line.size() - 2)) + "\n", piece) << n;
        if (partner) {
          ASSERT_NE(line.substr(0, 4), "INT ") << n;
          partner = false;
          ++pairs;
        } else {
          partner = line.substr(0, 8) == "--------";
        }
        ++in_runs;
      }
      // A divider may not end a run without its partner: both lines are in it or neither.
      ASSERT_FALSE(partner) << n;
      // The pair that ends a run comes as the next two pieces.
      for (std::string_view taken_piece : {taken.first, taken.second}) {
        if (taken.first.empty()) break;
        ASSERT_TRUE(a.read_piece(piece, 128, true)) << n;
        ASSERT_EQ(std::string(taken_piece), piece) << n;
      }
      if (!taken.first.empty()) {
        ASSERT_EQ(taken.first.substr(0, 8), "--------");
        ASSERT_EQ(taken.second.substr(0, 4), "INT ");
        ++entries;
        continue;
      }
      bool got = a.read_piece(piece, 128, true);
      ASSERT_EQ(b.read_piece_view(view, 128, scratch), got) << n;
      if (!got) break;
      ASSERT_EQ(std::string(view), piece) << n;
    }
    // Runs that stayed empty would pass the comparisons above, so these counts show that lines
    // really went through read_plain_run.
    EXPECT_GT(in_runs, 5000u);
    EXPECT_GT(pairs, 50u);
    EXPECT_GT(entries, 50u);
  }
}
