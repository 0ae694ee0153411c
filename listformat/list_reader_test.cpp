/*
 * Checks how ListReader turns a list on disk into pieces of text, using lists written to a
 * temporary directory. The tests go from single pieces (read_list_line) over the text up to the
 * next entry (copy_text) to whole lines (read_whole_line). copy_text is first held to literal
 * results and then serves as the reference for copy_text_views and copy_text_runs, so a change in
 * it also moves what those two are measured by. The comparisons step two readers over the same
 * directory in parallel and carry the look-ahead line from one call to the next in a public
 * member.
 */
#include "listformat/list_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/temp_dir.h"

using listformat::ListReader;
using testing_support::TempDir;

namespace {
// Names reported by the open callback, in the order of opening, and the pieces read, with their LF
// where they had one.
struct Collected {
  std::vector<std::string> opened;
  std::vector<std::string> lines;
};

// Reads a list to its end. If neither kind of list file opens, both vectors stay empty, which a
// test sees as a mismatch and not as a crash.
Collected read_all(const TempDir& d) {
  Collected c;
  ListReader r(d.path() + "/", [&](const std::string& n) { c.opened.push_back(n); });
  if (!r.open_list()) return c;
  std::string line;
  while (r.read_list_line(line)) c.lines.push_back(line);
  // The end has to last: after the loop's failed read, one more read must fail as well.
  EXPECT_TRUE(r.ended());
  EXPECT_FALSE(r.read_list_line(line));
  return c;
}
using V = std::vector<std::string>;
}  // namespace

TEST(ListReader, SingleFileWinsOverVolumes) {
  TempDir d;
  d.write("INTERRUP.LST", "one\r\n");
  d.write("INTERRUP.A", "volume\r\n");
  Collected c = read_all(d);
  // The callback gets the name in lower case, although the file was written in upper case.
  EXPECT_EQ(c.opened, V{"interrup.lst"});
  EXPECT_EQ(c.lines, V{"one\n"});
}

TEST(ListReader, VolumesReadAsOneTextUpToTheFirstMissing) {
  TempDir d;
  // "a2" has no line end, so the end of the volume closes the piece without an LF, and "b1" starts
  // a new piece instead of being joined to it. Volume C is missing, so D is not reached.
  d.write("interrup.a", "a1\r\na2");
  d.write("Interrup.B", "b1\n");
  d.write("INTERRUP.D", "never\n");
  Collected c = read_all(d);
  EXPECT_EQ(c.opened, (V{"interrup.a", "interrup.b"}));
  EXPECT_EQ(c.lines, (V{"a1\n", "a2", "b1\n"}));
}

TEST(ListReader, EmptyVolumeEndsTheList) {
  TempDir d;
  d.write("INTERRUP.A", "a\n");
  // An empty volume counts like a missing one: C exists but is not read.
  d.write("INTERRUP.B", "");
  d.write("INTERRUP.C", "c\n");
  EXPECT_EQ(read_all(d).lines, V{"a\n"});
}

TEST(ListReader, LongLinesArriveInPieces) {
  TempDir d;
  std::string long_line(200, 'x');
  d.write("INTERRUP.LST", long_line + "\r\n");
  Collected c = read_all(d);
  // The 200 characters split as 127 + 73. The LF belongs to the second piece, and its absence from
  // the first shows that the line goes on.
  ASSERT_EQ(c.lines.size(), 2u);
  EXPECT_EQ(c.lines[0], std::string(127, 'x'));
  EXPECT_EQ(c.lines[1], std::string(73, 'x') + "\n");
}

TEST(ListReader, PieceBoundariesCountNoCarriageReturns) {
  // 127 bytes a piece, the LF included; a dropped CR takes no room.
  const std::string x126(126, 'x'), x127(127, 'x');
  struct Case {
    std::string text;
    V lines;
  };
  // 126 characters and the LF make exactly 127 and stay together; with 127 characters the LF
  // becomes a piece of its own. In the fourth case 100 + 27 characters fill a piece although 40
  // CRs lie between them. In the last case the 1Ah ends the text before the line end, so the piece
  // has no LF.
  const Case cases[] = {
      {x126 + "\r\n", V{x126 + "\n"}},
      {x127 + "\r\n", V{x127, "\n"}},
      {x127 + "y\r\n", V{x127, "y\n"}},
      {std::string(100, 'x') + std::string(40, '\r') + std::string(27, 'x') + "\r\nz\n",
       V{x127, "\n", "z\n"}},
      {x126 + "\x1A" + "\r\n", V{x126}},
  };
  for (const Case& c : cases) {
    TempDir d;
    d.write("INTERRUP.LST", c.text);
    EXPECT_EQ(read_all(d).lines, c.lines) << c.text.size();
  }
}

TEST(ListReader, NeitherFileOpens) {
  TempDir d;
  ListReader r(d.path() + "/");
  EXPECT_FALSE(r.open_list());
  std::string line;
  EXPECT_FALSE(r.read_list_line(line));
}

TEST(ListReader, CopyTextStopsAtDividerFollowedByTitle) {
  TempDir d;
  d.write("INTERRUP.LST",
          "header\n"
          "--------!---FLAGS---\n"
          "prose\n"
          "--------D-2101------\n"
          "INT 21 - first\n"
          "body\n"
          "----------2102------\n");
  ListReader r(d.path() + "/");
  ASSERT_TRUE(r.open_list());
  V text;
  auto sink = [&](const std::string& l) { text.push_back(l); };
  ASSERT_TRUE(r.copy_text(false, sink));
  // A line of hyphens ends the text only if a title line follows. "prose" follows the FLAGS line,
  // so both are passed on as text, while "--------D-2101------" is held back for divider() and its
  // title goes to current.
  EXPECT_EQ(text, (V{"header\n", "--------!---FLAGS---\n", "prose\n"}));
  EXPECT_EQ(r.current, "INT 21 - first\n");
  EXPECT_EQ(r.divider(), "--------D-2101------\n");
  text.clear();
  EXPECT_FALSE(r.copy_text(false, sink));
  EXPECT_EQ(text, V{"body\n"});  // the last divider line is dropped
}

TEST(ListReader, CopyTextTestsTheLookAheadFirst) {
  TempDir d;
  // "--------x" is enough to count as a divider here, since a title line comes after it.
  d.write("INTERRUP.LST", "INT 22 - next\nmore\n--------x\nINT 23 - last\n");
  ListReader r(d.path() + "/");
  ASSERT_TRUE(r.open_list());
  V text;
  auto sink = [&](const std::string& l) { text.push_back(l); };
  // With true as first argument, copy_text takes lookahead as its first line before it reads on.
  // This divider is followed by "INT 22 - next" from the file, so the entry is found at once and
  // the sink gets nothing.
  r.lookahead = "----------21--------\n";
  ASSERT_TRUE(r.copy_text(true, sink));
  EXPECT_EQ(r.current, "INT 22 - next\n");
  EXPECT_TRUE(text.empty());
  r.lookahead = "----------22--------\n";
  ASSERT_TRUE(r.copy_text(true, sink));  // "more" is no title line: both are text
  EXPECT_EQ(text, (V{"----------22--------\n", "more\n"}));
  EXPECT_EQ(r.current, "INT 23 - last\n");
}

TEST(ListReader, CopyTextViewsEqualsCopyText) {
  TempDir d;
  std::string long_line = std::string(8, '-') + std::string(200, 'x') + "\r\n";
  d.write("INTERRUP.A",
          "header\r\n--------!---S---\r\nprose\r\n" + long_line +
              "--------D-2101------\r\nINT 21 - first\r\n\tAH = 01h\r\nbody \\ \r\n"
              "--------\r\n");
  // Volume A closes with a hyphen line and B opens with a title, which puts the pair across the
  // volume change. The line after that title is again a hyphen line, so it enters the next call
  // through lookahead.
  d.write("INTERRUP.B", "INT 21 - second\r\n--------\r\nnot a title\r\nINT 22 x\r\n"
                        "--------x\r\nINT 23 - last\r\ntail\x1A ignored\r\n");
  ListReader a(d.path() + "/"), b(d.path() + "/");
  ASSERT_TRUE(a.open_list());
  ASSERT_TRUE(b.open_list());
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    V ta, tb;
    bool ra = a.copy_text(true, [&](const std::string& l) { ta.push_back(l); });
    // The views are copied into strings because the comparison comes after the call has returned.
    bool rb = b.copy_text_views(true, [&](std::string_view l) { tb.push_back(std::string(l)); });
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(ta, tb);
    EXPECT_EQ(a.current, b.current);
    EXPECT_EQ(a.divider(), b.divider());
    if (!ra) break;
    // What a converter does at an entry: the title, then the line after it.
    a.read_list_line(a.lookahead);
    b.read_list_line(b.lookahead);
  }
}

namespace {
// Reads the whole list in `d` twice, as a converter does (copy_text to each
// entry, then the line after its title), once line by line and once with
// runs, and expects the same pieces, entries and ends. Returns the number
// of runs.
size_t expect_runs_give_the_same_pieces(const TempDir& d) {
  ListReader a(d.path() + "/"), b(d.path() + "/");
  EXPECT_TRUE(a.open_list());
  EXPECT_TRUE(b.open_list());
  V ta, tb;
  size_t runs = 0;
  for (bool more = true; more;) {
    bool ra = a.copy_text(true, [&](const std::string& l) { ta.push_back(l); });
    // Both sinks append to tb, so the order of single pieces and runs among each other is compared
    // too, not just their contents.
    bool rb = b.copy_text_runs(
        true, [&](std::string_view l) { tb.emplace_back(l); },
        [&](std::string_view run) {
          ++runs;
          // Splits a run into the form copy_text delivers, a bare LF for each CR LF. For
          // "ab\r\ncd\r\n" the ends are found at 2 and 6, at moves to 4 and 8, and the pieces are
          // "ab\n" and "cd\n". This relies on the run ending in CR LF.
          for (size_t at = 0; at < run.size();) {
            size_t end = run.find("\r\n", at);
            tb.push_back(std::string(run.substr(at, end - at)) + "\n");
            at = end + 2;
          }
        });
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(ta, tb);
    EXPECT_EQ(a.current, b.current);
    if (ra) {
      EXPECT_EQ(a.divider(), b.divider());
    }
    // EXPECT does not leave the function, so the loop has to stop here: ta and tb grow over the
    // whole list, and one difference would be reported again in each later round.
    if (ra != rb || ta != tb) break;
    more = ra;
    if (more) {
      a.read_list_line(a.lookahead);
      b.read_list_line(b.lookahead);
      EXPECT_EQ(a.lookahead, b.lookahead);
    }
  }
  return runs;
}
}  // namespace

TEST(ListReader, CopyTextRunsEqualsCopyText) {
  // Random lists: CR LF and LF lines, lone CRs, divider candidates with and
  // without titles, lines around the piece size, end marks, several volumes
  // and enough text to cross buffer refills.
  uint32_t seed = 99;
  // The comma operator first steps the seed and then returns its bits 16 to 30. The fixed start
  // value makes a failing trial repeatable.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  auto random_line = [&] {
    // Values 6 to 11 fall to the default, so about half of the lines are plain ones of 0 to 39
    // equal letters. Case 2 gives 120 to 131 characters, on both sides of the piece size.
    switch (next() % 12) {
      case 0: return std::string("--------D-2101------");
      case 1: return std::string("INT 21 - title");
      case 2: return std::string(120 + next() % 12, 'L');
      case 3: return std::string("a\rlone CR");
      case 4: return std::string("-------- short");
      case 5: return std::string("back\\slash");
      default: return std::string(next() % 40, char('a' + next() % 26));
    }
  };
  for (int trial = 0; trial < 4; ++trial) {
    SCOPED_TRACE(trial);
    TempDir d;
    for (char vol = 'A'; vol <= 'C'; ++vol) {
      std::string text;
      while (text.size() < 90000) text += random_line() + (next() % 10 ? "\r\n" : "\n");
      if (trial == 1 && vol == 'B') text.insert(text.size() - 100, "\x1A");
      d.write(std::string("INTERRUP.") + vol, text);
    }
    // Without this bound the test would also pass if copy_text_runs never used its run sink.
    EXPECT_GT(expect_runs_give_the_same_pieces(d), 100u);
  }
}

TEST(ListReader, CopyTextRunsEqualsCopyTextAtTheEdges) {
  // Lines around one and two pieces (127 bytes each, the LF counted, no CR)
  // as text, as divider lines and as title lines; a piece past the first
  // that looks like a divider; end marks; volumes that end inside a line,
  // between a CR and its LF, or between a divider line and its title line.
  auto sized = [](std::string head, size_t n) {
    while (head.size() < n) head += head.size() % 9 ? 'x' : '\\';
    return head.substr(0, n);
  };
  std::string lengths, dividers, titles;
  // 126 characters and the LF fill one piece, 127 leave the LF over. 254 fill two pieces and leave
  // the LF for a third, and 255 leave one character with it.
  for (size_t n : {126, 127, 128, 254, 255}) {
    lengths += sized("text", n) + "\r\n";
    dividers += sized("--------D-21", n) + "\r\nINT 21 - title\r\nbody\r\n";
    titles += "--------D-21----\r\n" + sized("INT 21 - ", n) + "\r\n\tAH = 01h\r\n";
  }
  // The first 127 characters fill a piece, so the next one begins with eight hyphens although it
  // lies in the middle of a line.
  const std::string second_piece = sized("x", 127) + "--------D-22----\r\nINT 22 - after a piece\r\n";
  const std::string entry = "--------D-2101--\r\nINT 21 - an entry\r\n\tAX = 0101h\r\n";
  struct Case {
    const char* name;
    std::vector<std::string> volumes;
  };
  const Case cases[] = {
      {"lengths", {lengths + entry + lengths}},
      {"lengths with LF alone", {"a\n" + lengths + "b\n" + lengths}},
      {"divider lines", {dividers + entry}},
      {"title lines", {titles + entry + titles}},
      {"second piece", {second_piece + entry + second_piece}},
      {"end mark in a line", {lengths + "cut \x1A here\r\n" + entry, lengths + entry}},
      {"end mark before a LF", {entry + "cut\r\x1A\n" + entry, entry}},
      {"end mark at a line start", {entry + lengths + "\x1A" + entry, entry + lengths}},
      {"volume ends in a line", {entry + sized("y", 200), sized("z", 100) + "\r\n" + entry}},
      {"volume ends in a CR LF", {entry + "end\r", "\n" + entry}},
      {"volume ends after a divider line", {lengths + "--------D-2101--\r\n", "INT 21 - across\r\n" + entry}},
      {"volume ends after a title line", {lengths + entry + "--------D-2102--\r\nINT 21 - last\r\n", "next\r\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    char vol = 'A';
    for (const std::string& text : c.volumes) d.write(std::string("INTERRUP.") + vol++, text);
    expect_runs_give_the_same_pieces(d);
  }
}

TEST(ListReader, ReadErrorEndsTheListWithoutMovingOn) {
  // /proc/self/mem opens, but its first page fails to read (EIO).
  {
    platform::TextInput probe;
    // The order matters: get() is tried only after a successful open, and error() is looked at
    // only after get() has failed.
    if (probe.open("/proc/self/mem") != 0 || probe.get() >= 0 || probe.error() != EIO)
      GTEST_SKIP() << "no file that fails to read";
  }
  TempDir d;
  d.write("INTERRUP.A", "a\n");
  d.write("INTERRUP.C", "c\n");
  // The link makes volume B a file that opens and then fails on its first read. C is present so
  // that going on to it would show up as a successful read.
  ASSERT_EQ(symlink("/proc/self/mem", d.file("INTERRUP.B").c_str()), 0);
  ListReader r(d.path() + "/");
  ASSERT_TRUE(r.open_list());
  std::string line;
  ASSERT_TRUE(r.read_list_line(line));
  EXPECT_EQ(r.read_error(), 0);
  EXPECT_FALSE(r.read_list_line(line));
  EXPECT_EQ(r.read_error(), EIO);
  // The name stays on the failing volume, so a caller can tell which file the error belongs to.
  EXPECT_EQ(r.list_name(), "interrup.b");
  EXPECT_FALSE(r.read_list_line(line));
}

TEST(ListReader, WholeLinesAcrossVolumes) {
  TempDir d;
  const std::string long_line(70000, 'x');
  // Here a lone CR ends a line, giving "lone" and "last", and 70000 characters arrive undivided.
  // Line ends are stripped, unlike in read_list_line.
  d.write("INTERRUP.A", "a1\r\n" + long_line + "\r\nlone\rlast");
  // The literal is split because a hex escape takes in all hex digits that follow, and the "a" of
  // "after" is one.
  d.write("INTERRUP.B", "b1\n\x1a" "after the mark\n");
  ListReader r(d.path() + "/");
  ASSERT_TRUE(r.open_list());
  std::vector<std::string> lines;
  std::string_view line;
  while (r.read_whole_line(line)) lines.emplace_back(line);
  EXPECT_EQ(lines, (V{"a1", long_line, "lone", "last", "b1"}));
  EXPECT_TRUE(r.ended());
}
