/*
 * Checks the exact RTF of the main index, the full index and the list topics. The tests change
 * settings on a TestRun, then call MainIndex, which opens the outputs, converts a small volume and
 * finishes the index. It returns the INT.RTF text; the other two outputs are read afterwards
 * through r.Written. Settings must therefore be made before MainIndex is called.
 */
#include "tolvarin/index_pages.h"

#include <gtest/gtest.h>

#include "tolvarin/entries.h"
#include "tolvarin/test_util.h"

using namespace tolvarin;

namespace {

// Runs the index steps around the conversion of `text` (one volume) and
// returns INT.RTF after its head, up to its closing brace.
std::string MainIndex(TestRun& r, const std::string& text) {
  r.OpenAll();
  // Two filler lines stand before the first entry. The name is in capitals here and in small
  // letters in the ConvertVolume call, so the kConverted result also needs the file to be found in
  // spite of the case.
  r.dir.write("INTERRUP.A", "t\r\nt\r\n" + text);
  StartIndexTopics(r.st);
  EXPECT_EQ(ConvertVolume(r.st, "interrup.a"), VolumeResult::kConverted);
  FinishMainIndex(r.st);
  std::string all = r.Written(r.st.ints);
  // The marker ends the head and is 16 characters long, the line end included.
  return all.substr(all.find("\\par\\pard\\keep\r\n") + 16);
}

// One note, one interrupt with a single entry, one with two, and INT F0, which lies in row 0 of
// the last grid column.
const char* const kEntries =
    "--------!---NOTE------\r\nn\r\n"
    "--------V-10---------\r\nINT 10 - VIDEO - ONLY\r\n"
    "--------D-2130-------\r\nINT 21 - DOS - A\r\n"
    "--------D-2131-------\r\nINT 21 - DOS - B\r\n"
    "--------X-F0---------\r\nINT F0 - LAST\r\n";

// Stands at the start of INT.RTF when twoIndexes is on, so the tests that turn it off expect no
// such line.
const char* const kExpand =
    "\\par {\\uldb Expand index}{\\v !IfThen(IsMark(\"Compressed_Index\"), "
    "`DeleteMark(\"Compressed_Index\")');JumpId(\"\",\"idIndex\")}\r\n";

}  // namespace

TEST(MainIndex, OneColumnWithOverviewTitles) {
  TestRun r;
  // Just INT 21 has an overview title; INT 10 and INT F0 show the fallback "INT xx List".
  r.st.OverviewTitles[0x21] = "INT 21 - DOS FUNCTION CALLS";
  EXPECT_EQ(MainIndex(r, kEntries),
            std::string(kExpand) + "\\par \r\n" +
                "\\par {\\uldb Notes}{\\v N_1}\r\n"
                "\\par {\\uldb INT 10 List}{\\v 10_0}\r\n"
                "\\par {\\uldb INT 21 - DOS FUNCTION CALLS}{\\v 21_0}\r\n"
                "\\par {\\uldb INT F0 List}{\\v F0_0}\r\n");
}

TEST(MainIndex, SinglesInMainLinkStraightToTheEntry) {
  TestRun r;
  r.st.set.singlesInMain = true;
  // Without the full index the main index has no switch line and no blank paragraph, so the text
  // starts at Notes.
  r.st.set.twoIndexes = false;
  EXPECT_EQ(MainIndex(r, kEntries),
            "\\par {\\uldb Notes}{\\v N_1}\r\n"
            "\\par {\\uldb INT 10 ---- - VIDEO - ONLY}{\\v 10_1}\r\n"
            "\\par {\\uldb INT 21 List}{\\v 21_0}\r\n"
            "\\par {\\uldb INT F0 ---- - LAST}{\\v F0_1}\r\n");
  // LinkTopic skips st.index here, so no entry link may turn up in it.
  std::string index = r.Written(r.st.index);
  EXPECT_EQ(index.find("{\\uldb INT"), std::string::npos);  // no full index
}

namespace {

std::string Tabs(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\\tab ";
  return s;
}

}  // namespace

TEST(MainIndex, Grids) {
  const std::string int10 = "{\\uldb INT 10}{\\v 10_0}", int21 = "{\\uldb INT 21}{\\v 21_0}",
                    intF0 = "{\\uldb INT F0}{\\v F0_0}";
  // Four columns add " List" to the cells; the wider grids do without it.
  const std::string list10 = "{\\uldb INT 10 List}{\\v 10_0}",
                    list21 = "{\\uldb INT 21 List}{\\v 21_0}",
                    listF0 = "{\\uldb INT F0 List}{\\v F0_0}";
  struct Case {
    int cols;
    size_t paragraphs;                              // rows and block separators
    std::vector<std::pair<size_t, std::string>> rows;  // row paragraph -> its cells
  };
  // A 16-column row has 15 tabs in all. Eight columns give 2 blocks of 16 rows and 1 separator, 33
  // paragraphs; four give 4 * 16 + 3 = 67. INT F0 then lies in the last block, at paragraph 17
  // with eight columns and 3 * 17 = 51 with four. An empty four-column row has 7 tabs: 4 for the
  // empty cells and 3 between them.
  const Case cases[] = {
      {16, 16,
       {{0, Tabs(1) + int10 + Tabs(14) + intF0},
        {1, Tabs(2) + int21 + Tabs(13)},
        {5, Tabs(15)}}},
      {8, 33,
       {{0, Tabs(1) + int10 + Tabs(6)}, {16, ""}, {17, Tabs(7) + intF0}, {32, Tabs(7)}}},
      {4, 67,
       {{0, Tabs(2) + list10 + Tabs(4)},
        {1, Tabs(4) + list21 + Tabs(2)},
        {2, Tabs(7)},
        {16, ""},
        {51, Tabs(6) + listF0}}},
  };
  for (const Case& c : cases) {
    TestRun r;
    r.st.set.indexColumns = c.cols;
    std::string out = MainIndex(r, kEntries);
    std::string head = kExpand;
    if (c.cols < 16) head += "\\par \r\n";
    // The product is formed before the division, so each stop is cut to a whole number once:
    // 842040 / 1000 gives 842 for the first, 1684 for the second.
    for (int i = 1; i < c.cols; ++i) head += "\\tx" + std::to_string(i * 90 * 9356 / 1000);
    head += "\r\n\\par {\\uldb Notes}{\\v N_1}\r\n";
    // Stops the test on a mismatch, since the grid is cut off at the length of this head.
    ASSERT_EQ(out.substr(0, head.size()), head) << c.cols;

    std::vector<std::string> rows;
    std::string grid = out.substr(head.size());
    // Each row and separator opens with an empty paragraph of 7 characters, and its cells run up
    // to the next one. Two such paragraphs in a row give an empty string, which is how a separator
    // shows.
    for (size_t at = 0; (at = grid.find("\\par \r\n", at)) != std::string::npos;) {
      at += 7;
      size_t next = grid.find("\\par \r\n", at);
      rows.push_back(grid.substr(at, next == std::string::npos ? std::string::npos : next - at));
    }
    ASSERT_EQ(rows.size(), c.paragraphs) << c.cols;
    for (const auto& row : c.rows) EXPECT_EQ(rows[row.first], row.second) << c.cols << " " << row.first;
  }
}

// The first notes group opens a paragraph, and the second joins it after two tabs, although an INT
// 21 entry stands between them. The 66 characters are 28 for the first link, 33 for the second and
// 5 for the start of the grid.
TEST(MainIndex, NotesEntriesShareRowsInAGrid) {
  TestRun r;
  r.st.set.indexColumns = 4;
  r.st.set.twoIndexes = false;
  std::string out = MainIndex(r,
                              "--------!---A------\r\n"
                              "--------D-2130-----\r\nINT 21 - X\r\n"
                              "--------!---B------\r\n"
                              "--------D-2131-----\r\nINT 21 - Y\r\n");
  EXPECT_EQ(out.substr(0, 66),
            "\\par {\\uldb Notes}{\\v N_1}\r\n\\tab \\tab {\\uldb Notes}{\\v N_2}\r\n\\par ");
}

TEST(FullIndex, GroupHeadingsAndLinks) {
  for (bool headers : {true, false}) {
    TestRun r;
    r.st.set.indexHeaders = headers;
    MainIndex(r, kEntries);
    std::string index = r.Written(r.st.index);
    // One unbroken string covers three groups, so with headers off it also proves that nothing
    // stands between the links.
    std::string expected = std::string(headers ? "\\par \\par Notes\r\n" : "") +
                           "\\par {\\uldb NOTE}{\\v 1}\r\n" +
                           (headers ? "\\par \\par INT 10\r\n" : "") +
                           "\\par {\\uldb INT 10 ---- - VIDEO - ONLY}{\\v 10_1}\r\n" +
                           (headers ? "\\par \\par INT 21\r\n" : "") +
                           "\\par {\\uldb INT 21 30-- - DOS - A}{\\v 21_1}\r\n"
                           "\\par {\\uldb INT 21 31-- - DOS - B}{\\v 21_2}\r\n";
    EXPECT_NE(index.find(expected), std::string::npos) << index;
  }
}

TEST(ListTopics, OneForEachGroupWithAJumpBack) {
  TestRun r;
  MainIndex(r, kEntries);
  std::string sub = r.Written(r.st.subint);
  // The jump back precedes even the first list, because OpenListTopic writes it before the header.
  EXPECT_EQ(sub.substr(0, 49), "\\par {\\uldb Interrupt Functions}{\\v idInterrupts}");
  EXPECT_NE(sub.find("#{\\footnote{#} N_1}\r\n${\\footnote{$} Notes}\r\n+{\\footnote{+} i:0}\r\n"
                     "K{\\footnote{K} Notes}\r\n"),
            std::string::npos);
  EXPECT_NE(sub.find("${\\footnote{$} INT 21 List}\r\n+{\\footnote{+} i:0}\r\n"
                     "K{\\footnote{K} INT 21;21;INT 21 List}\r\n"),
            std::string::npos);
  // The last link of INT 21 is followed by the jump back and then by the page break of the next
  // topic.
  EXPECT_NE(sub.find("\\par {\\uldb INT 21 31-- - DOS - B}{\\v 21_2}\r\n"
                     "\\par {\\uldb Interrupt Functions}{\\v idInterrupts}\r\n"
                     "\\page"),
            std::string::npos);
}

TEST(MainIndex, WithoutTheSecondIndexNoSwitchOrTabStops) {
  TestRun r;
  r.st.set.twoIndexes = false;
  r.st.set.indexColumns = 16;
  std::string out = MainIndex(r, kEntries);
  EXPECT_EQ(out.find("Expand index"), std::string::npos);
  EXPECT_EQ(out.find("\\tx"), std::string::npos);
  EXPECT_EQ(out.substr(0, 28), "\\par {\\uldb Notes}{\\v N_1}\r\n");
  // Called again after the conversion to show that st.index was still empty: these three jumps are
  // its whole text, so neither the first StartIndexTopics nor LinkTopic wrote there.
  WriteContentsJumps(r.st);
  StartIndexTopics(r.st);
  std::string index = r.Written(r.st.index);
  EXPECT_EQ(index, "\\par {\\uldb Interrupt Functions}{\\v idInterrupts}\r\n"
                   "\\par {\\uldb FILELIST}{\\v 1}\r\n"
                   "\\par {\\uldb INTERRUP.1ST File}{\\v id1st}\r\n");
}
