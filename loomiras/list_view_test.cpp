/*
 * Drives the viewer with scripted keys and checks both the captured screens and the Viewer state
 * left behind. A Harness test may first change or remove files in its directory, then calls
 * start() to load them and view() to feed keys to the main screen. Files that start() reads must
 * be in place before it runs. Successive view() calls go on from the state the last one left, so
 * Down counts add up across them. List row n is screen row n + 4, and `line` is the number of the
 * highlighted line, not of the top row.
 */
#include "loomiras/list_view.h"

#include <gtest/gtest.h>

#include "loomiras/app.h"
#include "loomiras/page.h"
#include "loomiras/test_support.h"

namespace loomiras {
namespace {

// Takes at most 80 characters: a longer `s` would wrap the unsigned subtraction and ask for an
// enormous run of blanks.
std::string padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

std::vector<int> downs(int n) { return std::vector<int>(size_t(n), kDown); }

// Keys that put the bar on summary line `line` from the top of the menu.
std::vector<int> to_line(int line) { return downs(line - 1); }

TEST(MainScreen, LayoutInColour) {
  Harness h;
  h.start();
  h.view({});
  const Screen& s = h.screen();
  EXPECT_EQ(s.at(1, 1), (Cell{0xDA, 0x31}));
  EXPECT_EQ(s.at(4, 80), (Cell{0xD9, 0x31}));
  EXPECT_EQ(s.text(2, 3, 18), "LOOMIRAS  1.5     ");
  EXPECT_EQ(s.text(2, 39, 30), "  Wednesday  Feburary 14, 1996");
  EXPECT_EQ(s.text(2, 71, 8), " 9:05 am");
  std::string name = h.dir.path() + "/INTERRUP.SUM";
  // The name is centred on column 40 with the half rounded down: 25 characters start at column 28.
  int col = 40 - int(name.size()) / 2;
  EXPECT_EQ(s.text(3, col, int(name.size()) + 1), name + " ");
  EXPECT_EQ(s.at(3, col).attr, 0x31);
  // Twenty blanks, 40 characters of help and 14 blanks make 74 columns, so the line number can
  // start at column 75.
  EXPECT_EQ(s.text(25, 1, 74),
            std::string("                    F1 for Help   F2 to Search   Esc to Exit") +
                std::string(14, ' '));
  EXPECT_EQ(s.text(25, 75, 5), "00001");
  EXPECT_EQ(s.at(25, 75).attr, 0x31);
  EXPECT_EQ(h.row(1), padded("Interrupt List summary (test)"));
  EXPECT_EQ(s.at(5, 1).attr, 0x71);  // the bar on row 1
  EXPECT_EQ(s.at(6, 1).attr, 0x1F);
  EXPECT_EQ(h.row(6), padded(" 00 -- -- CPU-generated - DIVIDE ERROR"));
  EXPECT_FALSE(s.cursor_visible());
}

TEST(MainScreen, MonochromePalette) {
  Harness h;
  h.v().ui.mono = true;
  h.start();
  h.view({kDown, kEnter});  // Enter on line 2 does nothing
  const Screen& s = h.screen();
  EXPECT_EQ(s.at(1, 1).attr, 0x70);
  EXPECT_EQ(s.at(25, 1).attr, 0x70);
  EXPECT_EQ(s.at(5, 1).attr, 0x07);
  h.view({kDown, kDown, kDown, kDown, kEnter});
  // In entry mode the highlight is invisible; the found text is bright.
  EXPECT_EQ(h.screen().at(6, 1).attr, 0x0F);
  // The title is 37 characters long, so column 60 lies past the found text and keeps the normal
  // attribute.
  EXPECT_EQ(h.screen().at(6, 60).attr, 0x07);
  EXPECT_EQ(h.screen().at(5, 1).attr, 0x07);
}

TEST(StartScreen, TitleAndNoticeBeforeTheMainScreen) {
  Harness h;
  // Passing kBufferSize itself pins the limit: a file that just reaches it is already refused.
  write_sized(h.dir, "INTERRUP.SUM", kBufferSize);
  h.script.keys = {'k'};
  h.start();
  const Screen& s = h.at_key(0);  // the memory box over the start-up screen
  EXPECT_EQ(s.text(1, 1, 18), kTitle);
  EXPECT_EQ(s.text(2, 1, 31), kCopyright);
  EXPECT_EQ(s.text(3, 1, 31), kDistribution);
  EXPECT_EQ(s.at(1, 1).attr, 0x1B);
  EXPECT_EQ(s.text(13, 26, 29), "        Insufficient         ");
  EXPECT_EQ(h.v().load, LoadState::too_big);
  h.view({});
  EXPECT_EQ(h.row(1), padded(""));  // empty list area
  // With no file loaded the name row is blank between the two frame columns, 1 and 80.
  EXPECT_EQ(h.screen().text(3, 2, 78), std::string(78, ' '));
}

TEST(StartUp, MissingVolumeAOrSummary) {
  {
    Harness h;
    unlink(h.dir.file("INTERRUP.A").c_str());
    h.script.keys = {'k'};
    h.start();
    // One screen is kept per key read, so a single screen means a single error box. The assert
    // also guards at_key(0) below.
    ASSERT_EQ(h.script.screens.size(), 1u);  // SUM is not tried without A
    EXPECT_EQ(h.at_key(0).text(13, 26, 29), "        INTERRUP.A           ");
    EXPECT_FALSE(h.v().menu_mode);
    h.view({kDown});
    EXPECT_EQ(h.row(1), padded(""));
    EXPECT_EQ(h.screen().at(5, 1).attr, 0x1F);  // no bar
  }
  {
    Harness h;
    unlink(h.dir.file("INTERRUP.SUM").c_str());
    h.script.keys = {'k'};
    h.start();
    ASSERT_EQ(h.script.screens.size(), 1u);
    EXPECT_EQ(h.at_key(0).text(13, 26, 29), "        INTERRUP.SUM         ");
    EXPECT_TRUE(h.v().menu_mode);
    // The volume table comes from INTERRUP.A, which was read before the summary failed, so its
    // three rows are present.
    EXPECT_EQ(h.v().volume_rows, 3);
    h.view({});
    EXPECT_EQ(h.row(6), padded(""));
    // Enter on the empty area chooses no entry: no volume is opened.
    h.view(to_line(8) + std::vector<int>{kEnter});
    EXPECT_TRUE(h.v().menu_mode);
    EXPECT_NE(h.v().load, LoadState::loaded);
    EXPECT_EQ(h.row(1), padded(""));
  }
}

TEST(StartUp, CtrlCInTheErrorBoxEndsAtTheListView) {
  Harness h;
  unlink(h.dir.file("INTERRUP.SUM").c_str());
  h.script.keys = {kCtrlC};
  h.start();
  h.script.keys = {'x'};
  // Rewinds the script so that 'x' is ready to be read; `next` staying at 0 then proves that the
  // pending Ctrl-C ended the loop first.
  h.script.next = 0;
  h.script.screens.clear();
  EXPECT_EQ(list_view(h.v()), kCtrlC);
  EXPECT_EQ(h.script.next, 0u);  // not one key read
}

TEST(Enter, HeadingLinesDoNothingLineSixOpens) {
  for (int line = 1; line <= 5; ++line) {
    Harness h;
    h.start();
    h.view(to_line(line) + std::vector<int>{kEnter});
    EXPECT_TRUE(h.v().menu_mode) << line;
    EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.SUM");
  }
  Harness h;
  h.start();
  h.view(to_line(6) + std::vector<int>{kEnter});
  EXPECT_FALSE(h.v().menu_mode);
  std::string name = h.dir.path() + "/INTERRUP.A";
  EXPECT_EQ(h.screen().text(3, 40 - int(name.size()) / 2, int(name.size())), name);
  // The found title on row 2, its divider line on row 1.
  EXPECT_EQ(h.row(1), padded(divider('-', "00")));
  EXPECT_EQ(h.row(2), padded("INT 00 - CPU-generated - DIVIDE ERROR"));
  EXPECT_EQ(h.screen().text(25, 75, 5), "00007");
  EXPECT_EQ(h.screen().at(6, 1).attr, 0x1E);   // found text in the selected attribute
  EXPECT_EQ(h.screen().at(6, 60).attr, 0x1F);  // the rest of the row: no bar
}

TEST(Enter, TitleTextFromSummaryLinesWithNoneOneAndTwoFlags) {
  struct Case {
    std::string row, title, key;
  } cases[] = {
      {" 21 4C -- DOS 2+ - TERMINATE", "INT 21 - DOS 2+ - TERMINATE", "214C--"},
      {" 2F 16 00 U> WINDOWS - CHECK", "INT 2F U - WINDOWS - CHECK", "2F1600"},
      {" 2F 16 01 UR> WINDOWS - RESERVED", "INT 2F UR - WINDOWS - RESERVED", "2F1601"},
  };
  // The first field of the row gives the interrupt number, letters before '>' follow it in the
  // title, and the three fields joined make the divider key: 2F 16 00 becomes 2F1600.
  for (const Case& c : cases) {
    Viewer v;
    rebuild_title(v, padded(c.row));
    // The search text is blank-filled to 81 characters, so pattern_length must carry the real
    // length of the title.
    EXPECT_EQ(v.search_text, c.title + std::string(81 - c.title.size(), ' '));
    EXPECT_EQ(v.pattern_length, int(c.title.size()));
    EXPECT_EQ(v.divider_key, c.key);
  }
  // The description runs to column 78 (no flag) or 79 (flags).
  Viewer v;
  // Ten leading columns and 70 letters fill the whole row. The title's prefix is nine characters,
  // so 69 letters bring it to column 78.
  std::string full = " 21 4C -- " + std::string(70, 'd');
  rebuild_title(v, full);
  EXPECT_EQ(v.search_text.substr(0, 78), "INT 21 - " + std::string(69, 'd'));
  for (const char* flags : {"U>", "UR>"}) {
    Harness h;
    h.start();
    // The second character tells the cases apart: '>' there means one flag and the 2F 16 00 row,
    // anything else two flags and the 2F 16 01 row.
    int line = summary_line(std::string(" 2F 16 0") + (flags[1] == '>' ? "0 " : "1 ") + flags);
    // Stops here if the row is not in the summary, since to_line needs a line number of 1 or more.
    ASSERT_GT(line, 0);
    h.view(to_line(line) + std::vector<int>{kEnter});
    EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.C");
    EXPECT_EQ(h.row(h.v().highlight).substr(0, 10), flags[1] == '>' ? "INT 2F U -" : "INT 2F UR ");
  }
}

TEST(Enter, DuplicateTitlesByDividerThenF3) {
  Harness h;
  h.start();
  int line = summary_line(" 33 01");
  h.view(to_line(line) + std::vector<int>{kEnter});
  EXPECT_EQ(h.v().line, 13u);  // the second "RESET DRIVER", under divider 3301
  EXPECT_EQ(h.row(h.v().highlight - 1), padded(divider('M', "3301")));
  h.view({kF3});
  EXPECT_EQ(h.v().line, 10u);  // F3 wraps to the other one
  h.view({kF3});
  EXPECT_EQ(h.v().line, 13u);
  h.view({kEnter, kEnter});  // Enter is ignored in entry mode
  EXPECT_FALSE(h.v().menu_mode);
}

TEST(Enter, TitleNotFoundShowsTheVolumeFromLineOne) {
  Harness h;
  // Replaces the volume that the table names for 21 30, so the title cannot match. With no later
  // volume to hold it either, the viewer falls back to this one.
  h.dir.write("INTERRUP.B", crlf({"volume B without the entry", "x"}));
  unlink(h.dir.file("INTERRUP.C").c_str());  // looked for, skipped without a box
  h.start();
  h.view(to_line(summary_line(" 21 30")) + std::vector<int>{kEnter});
  EXPECT_FALSE(h.v().menu_mode);
  EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.B");
  EXPECT_EQ(h.v().line, 1u);
  EXPECT_EQ(h.v().highlight, 1);
  EXPECT_EQ(h.row(1), padded("volume B without the entry"));
  // Checks every captured screen, because a box shown during the search could be gone from the
  // last one.
  for (const Screen& s : h.script.screens) EXPECT_NE(s.text(14, 26, 29), kNotFoundRow14);
}

TEST(Enter, MissingOrTooBigVolumeReturnsToTheMenu) {
  for (bool too_big : {false, true}) {
    Harness h;
    if (too_big) write_sized(h.dir, "INTERRUP.B", kBufferSize + 5);
    else unlink(h.dir.file("INTERRUP.B").c_str());
    h.start();
    int line = summary_line(" 21 4C");
    int box = line - 1;  // the key read in the error box
    h.view(to_line(line) + std::vector<int>{kEnter, 'k'});
    // Keys count from 0: the Downs take 0 to line - 2, Enter takes line - 1, and 'k', read in the
    // box, is number `line`, which is box + 1.
    const Screen& s = h.at_key(size_t(box + 1));
    EXPECT_EQ(s.text(13, 26, 29), too_big ? kMemoryRow13 : "        INTERRUP.B           ");
    EXPECT_TRUE(h.v().menu_mode);
    EXPECT_EQ(h.v().line, uint32_t(line));
    EXPECT_EQ(h.v().highlight, line);
    EXPECT_EQ(h.screen().at(4 + line, 1).attr, 0x71);  // the bar where it was
    // The summary has to be the loaded text again, or the restored line and bar would point into
    // the wrong file.
    EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.SUM");
  }
}

TEST(Enter, InterruptBeyondEveryVolumeShowsNotFound) {
  Harness h;
  // The table stops at INT 21/FF, so INT 2F lies past its last row. The box names the volume after
  // that row, C, even though the default directory has such a file: the table decides, not the
  // directory.
  h.dir.write("INTERRUP.A", crlf({"head", "INTERRUP.A\tINT 00 - INT 20", "INTERRUP.B\tINT 21/00 - INT 21/FF"}));
  h.start();
  int line = summary_line(" 2F 16 00");
  h.view(to_line(line) + std::vector<int>{kEnter, 'k'});
  EXPECT_EQ(h.at_key(size_t(line)).text(13, 26, 29), "        INTERRUP.C           ");
  EXPECT_TRUE(h.v().menu_mode);
  EXPECT_EQ(h.v().highlight, line);
  EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.SUM");
  // No search was made before Enter, so the title built for the failed lookup must be gone and the
  // text blank again.
  EXPECT_EQ(h.v().search_text, std::string(81, ' '));
}

TEST(Enter, EighteenVolumesEachEntryInItsVolume) {
  Harness h(false);
  write_release(h.dir);
  h.start();
  ASSERT_EQ(h.v().volume_rows, kReleaseVolumes);
  // Takes the first and last volumes and two neighbours in the middle: A, L, M and R.
  for (int k : {0, 11, 12, 17}) {
    for (int ah : {0, 2}) {
      h.view(std::vector<int>{kHome} + to_line(release_line(k, ah)) + std::vector<int>{kEnter});
      std::string name = h.dir.path() + "/INTERRUP." + char('A' + k);
      EXPECT_EQ(h.v().loaded_name, name) << k;
      EXPECT_EQ(h.screen().text(3, 40 - int(name.size()) / 2, int(name.size())), name);
      EXPECT_EQ(h.row(h.v().highlight), padded(release_title(k, ah))) << k;
      EXPECT_EQ(h.v().line, uint32_t(4 + 3 * ah + (k == 0 ? 22 : 0))) << k;
      h.view({kEsc});
      EXPECT_TRUE(h.v().menu_mode);
    }
  }
}

TEST(Enter, EntryPastItsTableRowFoundInTheNextVolume) {
  // The table says A ends at 10/CF; A really ends at 10/BD and B begins at
  // 10/BF, as in the final releases.
  Harness h(false);
  h.dir.write("INTERRUP.A", crlf({"head", "INTERRUP.A\tINT 00 through INT 10/CF  \\",
                                  "INTERRUP.B\tINT 10/D0 through INT 20  \\",
                                  "INTERRUP.C\tINT 21 through INT FF  /", "",
                                  divider('V', "10BD"), "INT 10 - VIDEO - FUNCTION BD"}));
  h.dir.write("INTERRUP.B", crlf({"volume B", "", divider('V', "10BF"), "INT 10 - VIDEO - FUNCTION BF",
                                  divider('V', "10C0"), "INT 10 - VIDEO - FUNCTION C0"}));
  h.dir.write("INTERRUP.C", crlf({"volume C", "", divider('D', "2130"), "INT 21 - DOS - VERSION"}));
  // The letter in column 1 does not reach the title: the V10 BD row is looked up as "INT 10 -
  // VIDEO - FUNCTION BD".
  std::vector<std::string> sum = {"h1", "h2", "h3", "h4", "h5", "V10 BD -- VIDEO - FUNCTION BD",
                                  "V10 BF -- VIDEO - FUNCTION BF", "V10 C0 -- VIDEO - FUNCTION C0"};
  // Brings the summary to 38 lines, more than the 20 rows shown, so that End really scrolls the
  // view.
  for (int i = 0; i < 30; ++i) sum.push_back("D21 30 -- DOS - VERSION");
  h.dir.write("INTERRUP.SUM", crlf(sum));
  h.start();
  h.view(to_line(6) + std::vector<int>{kEnter});
  EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.A");
  EXPECT_EQ(h.row(h.v().highlight), padded("INT 10 - VIDEO - FUNCTION BD"));
  h.view({kEsc, kDown, kDown, kEnter});
  EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.B");
  EXPECT_EQ(h.row(h.v().highlight), padded("INT 10 - VIDEO - FUNCTION C0"));
  EXPECT_EQ(h.v().line, 6u);
  h.view({kEsc});
  EXPECT_TRUE(h.v().menu_mode);
  EXPECT_EQ(h.v().line, 8u);
  EXPECT_EQ(h.v().highlight, 8);
  EXPECT_EQ(h.screen().at(12, 1).attr, 0x71);
  // The same from further down the menu: the view top comes back as well.
  h.view({kEnd, kUp, kUp, kEnter});
  EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.C");
  size_t top = h.v().saved_menu.view_top;
  ASSERT_GT(top, 0u);
  h.view({kEsc});
  EXPECT_EQ(h.v().view_top, top);
  EXPECT_EQ(h.v().line, 36u);
}

TEST(Enter, DividerLinesOfAnyLengthButNotPlainText) {
  struct Case {
    std::string above;
    bool found;
  } cases[] = {{divider('D', "2130", 16), true},
               {divider('D', "2130", 40), true},
               {divider('D', "2130", 50), true},
               {divider('D', "2130", 55), true},
               {"an ordinary line of text that says something", false}};
  for (const Case& c : cases) {
    Harness h;
    h.dir.write("INTERRUP.B", crlf({"volume B", "", divider('D', "2100"), "INT 21 - DOS - OTHER",
                                    c.above, "INT 21 - DOS 2+ - GET DOS VERSION", "\tAH = 30h"}));
    h.start();
    h.view(to_line(summary_line(" 21 30")) + std::vector<int>{kEnter});
    EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.B");
    EXPECT_EQ(h.v().line, c.found ? 6u : 1u) << c.above;
  }
}

TEST(Summary, SixHundredKilobytesLoadAndScroll) {
  Harness h;
  std::vector<std::string> lines = {"h1", "h2", "h3", "h4", "h5"};
  // Adding 100000 gives each line a six-digit number, so the lines are all 60 characters and each
  // can be searched for. With CR LF that is 62 bytes, about 619,000 in all.
  for (int i = 6; i <= 10000; ++i)
    lines.push_back(i == 9991 ? " 21 30 -- DOS 2+ - GET DOS VERSION"
                              : "-21 30 -- DOS 2+ - A SUMMARY LINE OF SIXTY CHARACTERS " +
                                    std::to_string(100000 + i));
  std::string text = crlf(lines);
  ASSERT_GT(text.size(), 600000u);
  h.dir.write("INTERRUP.SUM", text);
  h.start();
  EXPECT_EQ(h.v().load, LoadState::loaded);
  h.view({kEnd});
  EXPECT_EQ(h.v().line, 10000u);
  EXPECT_EQ(h.row(20), padded(lines.back()));
  EXPECT_EQ(h.screen().text(25, 75, 5), "10000");
  // The first PgUp only takes the bar from row 20 to row 1 (10000 to 9981), the second scrolls 19
  // lines to 9962, and Up scrolls one more.
  h.view({kPgUp, kPgUp, kUp});
  EXPECT_EQ(h.v().line, 9961u);
  EXPECT_EQ(h.row(1), padded(lines[9960]));
  // Typed in small letters against capitals in the text: the search ignores case.
  h.view(std::vector<int>{kF2} + typed("get dos version") + std::vector<int>{kEnter});
  EXPECT_EQ(h.v().line, 9991u);
  h.view({kEnter});
  EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.B");
  EXPECT_EQ(h.row(h.v().highlight), padded("INT 21 - DOS 2+ - GET DOS VERSION"));
  h.view(std::vector<int>{kEsc, kF2} + typed("characters 100006") + std::vector<int>{kEnter});
  EXPECT_EQ(h.v().line, 6u);  // the search wrapped
}

TEST(Esc, BackToTheMenuWhereEnterWasAndF3RepeatsTheUsersSearch) {
  Harness h;
  std::vector<std::string> lines = {"h1", "h2", "h3", "h4", "h5"};
  for (int i = 6; i <= 80; ++i) lines.push_back(i == 50 ? " 21 30 -- DOS 2+ - GET DOS VERSION"
                                                         : " 10 00 -- VIDEO " + std::to_string(i));
  h.dir.write("INTERRUP.SUM", crlf(lines));
  h.start();
  // Search "dos" from the menu, then open that entry and come back.
  h.view(std::vector<int>{kF2} + typed("dos") + std::vector<int>{kEnter});
  EXPECT_EQ(h.v().line, 50u);
  EXPECT_EQ(h.v().highlight, 2);
  h.view({kDown, kDown, kEnter});  // the bar is on line 52 (row 4)
  EXPECT_EQ(h.v().saved_menu.line, 52u);
  EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP.A");
  size_t top = h.v().saved_menu.view_top;
  // PgDn moves within the volume first, to show that Esc takes its position from saved_menu and
  // not from the entry's view.
  h.view({kPgDn, kEsc});
  EXPECT_TRUE(h.v().menu_mode);
  EXPECT_EQ(h.v().view_top, top);
  EXPECT_EQ(h.v().line, 52u);
  EXPECT_EQ(h.v().highlight, 4);
  EXPECT_EQ(h.screen().at(8, 1).attr, 0x71);
  // Opening an entry searches for its title, so the user's own text has to be put back for F3 to
  // repeat it.
  EXPECT_EQ(h.v().search_text.substr(0, 4), "dos ");
  h.view({kF3});  // wraps to line 50 again
  EXPECT_EQ(h.v().line, 50u);
}

// `line` and `highlight` are the expected values after the keys, and `top_line` is the line on row
// 1. They always agree as line = top_line + highlight - 1, as in 39 = 20 + 20 - 1.
struct MoveCase {
  const char* name;
  std::vector<int> keys;
  int line, highlight, top_line;
};

TEST(Movement, EveryKeyAtBothEnds) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 60; ++i) lines.push_back("line " + std::to_string(i));
  MoveCase cases[] = {
      {"Home Up", {kHome, kUp}, 1, 1, 1},
      {"Home ShiftTab", {kHome, kShiftTab}, 1, 1, 1},
      {"PgUp at top", {kPgUp}, 1, 1, 1},
      {"Down in page", {kDown, kTab}, 3, 3, 1},
      {"PgDn to row 20", {kPgDn}, 20, 20, 1},
      {"PgDn twice", {kPgDn, kPgDn}, 39, 20, 20},
      {"PgDn PgUp", {kPgDn, kPgUp}, 1, 1, 1},
      {"PgDn Down", {kPgDn, kDown}, 21, 20, 2},
      {"End", {kEnd}, 60, 20, 41},
      {"End Down", {kEnd, kDown, kTab}, 60, 20, 41},
      {"End PgDn", {kEnd, kPgDn}, 60, 20, 41},
      {"End PgUp Up", {kEnd, kPgUp, kUp}, 40, 1, 40},
      {"End Home", {kEnd, kHome}, 1, 1, 1},
      {"PgDn x3 then PgDn", {kPgDn, kPgDn, kPgDn, kPgDn}, 60, 20, 41},
  };
  for (const MoveCase& c : cases) {
    Harness h;
    h.dir.write("INTERRUP.SUM", crlf(lines));
    h.start();
    h.view(c.keys);
    EXPECT_EQ(h.v().line, uint32_t(c.line)) << c.name;
    EXPECT_EQ(h.v().highlight, c.highlight) << c.name;
    EXPECT_EQ(h.row(1), padded("line " + std::to_string(c.top_line))) << c.name;
    EXPECT_EQ(h.screen().text(25, 75, 5), (c.line < 10 ? "0000" : "000") + std::to_string(c.line))
        << c.name;
    EXPECT_EQ(h.screen().at(4 + c.highlight, 1).attr, 0x71) << c.name;
  }
  // In entry mode every key moves the view; the bar stays on row 1.
  Harness h;
  h.start();
  h.view(to_line(6) + std::vector<int>{kEnter, kHome, kUp, kDown, kDown, kPgDn, kPgUp});
  EXPECT_EQ(h.v().highlight, 1);
  EXPECT_EQ(h.v().line, 3u);
  h.view({kEnd, kDown});
  EXPECT_EQ(h.v().line, 45u);  // the volume's last line
  EXPECT_EQ(h.v().highlight, 20);
}

TEST(Movement, BarMovesRedrawOnlyTwoRowsAndCountLines) {
  Harness h;
  h.start();
  // The bar goes 1, 2, 3, 2, so row 3 must be back in the normal attribute after the bar has left
  // it.
  h.view({kDown, kDown, kUp});
  EXPECT_EQ(h.v().line, 2u);
  EXPECT_EQ(h.screen().at(6, 1).attr, 0x71);
  EXPECT_EQ(h.screen().at(7, 1).attr, 0x1F);
  EXPECT_EQ(h.screen().text(25, 75, 5), "00002");
}

}  // namespace
}  // namespace loomiras
