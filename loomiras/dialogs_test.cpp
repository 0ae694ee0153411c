/*
 * Checks the dialogs by playing scripted keys through the Harness and comparing screen cells,
 * attributes and the cursor. The harness keeps a screen for each wait for a key: at_key(n) is what
 * the user saw when key n, counted from 0, was asked for, and screen() is the state after the last
 * step. Some tests go through the list view or run_loomiras and others call a dialog directly,
 * which decides whether the key that opens the dialog is part of the script. An index into the
 * screens therefore has to be recounted whenever a script changes.
 */
#include "loomiras/dialogs.h"

#include <gtest/gtest.h>

#include "loomiras/app.h"
#include "loomiras/list_view.h"
#include "loomiras/test_support.h"

namespace loomiras {
namespace {

// Turns a braced list into a vector, so that it can be joined with typed() by +.
std::vector<int> keys(std::initializer_list<int> k) { return std::vector<int>(k); }

TEST(SearchBox, LayoutAndFieldCursor) {
  Harness h;
  h.start();
  h.view({kF2, kEsc});
  // Key 0 is the F2 that opens the box, so screen 1 is the first one with the box on it.
  const Screen& s = h.at_key(1);
  EXPECT_EQ(s.at(9, 10), (Cell{0xDA, 0x5E}));
  EXPECT_EQ(s.at(14, 71), (Cell{0xD9, 0x5E}));
  EXPECT_EQ(s.at(11, 10), (Cell{0xC3, 0x5E}));
  EXPECT_EQ(s.text(10, 29, 23), "Case Insensitive Search");
  EXPECT_EQ(s.text(13, 32, 17), "F3 for Next Match");
  EXPECT_EQ(s.at(10, 28), (Cell{' ', 0x5E}));
  // The field runs from column 11 to 70, which makes the 60 characters that can be edited.
  EXPECT_EQ(s.at(12, 11).attr, 0x75);
  EXPECT_EQ(s.at(12, 70).attr, 0x75);
  EXPECT_EQ(s.at(12, 71).ch, 0xB3);
  EXPECT_EQ(s.at(10, 72), (Cell{' ', 0x07}));  // shadow
  EXPECT_EQ(s.at(15, 12), (Cell{' ', 0x07}));
  EXPECT_EQ(s.cursor_row, 12);
  EXPECT_EQ(s.cursor_col, 11);
  EXPECT_EQ(s.cursor_shape, CursorShape::underline);
  // Esc leaves no trace: the list view redraws its area, the palette is back.
  EXPECT_EQ(h.screen().at(13, 32).attr, 0x1F);
  EXPECT_FALSE(h.v().ui.dialog);
  EXPECT_FALSE(h.screen().cursor_visible());
}

TEST(SearchBox, TypeDosFindsItInAnyCaseThenF3AndEscKeepsTheText) {
  Harness h;
  h.dir.write("INTERRUP.SUM", crlf({"h1", "h2 Dos", "h3", "h4", "h5", "a", "b DOS c", "d", "e dos",
                                    "f"}));
  h.start();
  h.view(keys({kF2}) + typed("dos") + keys({kEnter}));
  EXPECT_EQ(h.v().line, 2u);
  h.view({kF3});
  EXPECT_EQ(h.v().line, 7u);
  // List row 1 is on screen row 5, hence 4 + highlight. In "b DOS c" the match starts at column 3,
  // while column 1 shows the plain highlight bar.
  EXPECT_EQ(h.screen().at(4 + h.v().highlight, 3).attr, 0x1E);  // the match
  EXPECT_EQ(h.screen().at(4 + h.v().highlight, 1).attr, 0x71);
  h.view(keys({kF2}) + typed("xyz") + keys({kEsc}));
  // Esc drops the typed "xyz"; the F3 below still searches for "dos".
  EXPECT_EQ(h.v().search_text.substr(0, 4), "dos ");
  EXPECT_EQ(h.v().line, 7u);
  h.view({kF3});
  EXPECT_EQ(h.v().line, 9u);
  // An all-blank field searches nothing.
  h.view(keys({kF2}) + std::vector<int>(3, kDel) + keys({kEnter}));
  // The field opened with "dos" and the cursor on its first column, so three Del shift the word
  // out and leave only blanks. Enter then sets an empty pattern and the position stays.
  EXPECT_EQ(h.v().line, 9u);
  EXPECT_EQ(h.v().pattern_length, 0);
}

TEST(SearchBox, LeadingBlanksArePartOfTheText) {
  Harness h;
  h.dir.write("INTERRUP.SUM", crlf({"h1", "xab", "h3", " ab", "h5"}));
  h.start();
  h.view(keys({kF2}) + typed(" ab") + keys({kEnter}));
  EXPECT_EQ(h.v().line, 4u);
  EXPECT_EQ(h.v().pattern_length, 3);
}

TEST(SearchBox, CtrlCClosesWithoutSearchingAndEnds) {
  Harness h;
  h.dir.write("INTERRUP.SUM", crlf({"h1", "h2", "needle"}));
  h.start();
  // F2, six letters and Ctrl-C are the 8 keys that may be read.
  h.script.keys = keys({kF2}) + typed("needle") + keys({kCtrlC, 'x'});
  h.script.next = 0;
  EXPECT_EQ(list_view(h.v()), kCtrlC);
  EXPECT_EQ(h.v().line, 1u);
  EXPECT_EQ(h.script.next, 8u);  // 'x' is never read
  // The typed word does not reach the stored search text when the box is left this way.
  EXPECT_EQ(h.v().search_text, std::string(81, ' '));
}

TEST(SearchBox, EntryModeOpensWithTheTitleText) {
  Harness h;
  h.start();
  // Five Down and Enter open an entry with keys 0 to 5, F2 is key 6, and screen 7 shows the box
  // with the entry's title already in the field.
  h.view(std::vector<int>(5, kDown) + keys({kEnter, kF2, kEsc}));
  EXPECT_EQ(h.at_key(7).text(12, 11, 40), "INT 00 - CPU-generated - DIVIDE ERROR   ");
}

// One run of edit_fields on a single field. cursor_col counts from 1 within the field, and insert
// tells which cursor shape is expected at the end.
struct EditCase {
  const char* name;
  std::string start;
  int kind;
  std::vector<int> keys;
  std::string expect;
  int cursor_col;  // after the last key, before the closing Enter
  bool insert;
};

TEST(FieldEditor, BothModesAndFieldKinds) {
  const std::string ten = "abcdefghij";
  // The start text fills the ten columns exactly. End does not move the cursor, so {kEnd, 'Z'}
  // changes the first column. Twelve Right stop on column 10, where Z and then Q are written to
  // the same place. In a numeric field Del turns 1234567890 into 2345678900. In the fixed field
  // Backspace only steps back: Right goes to column 2, Backspace returns to 1, and X lands there.
  EditCase cases[] = {
      {"overwrite", ten, 5, {'X', 'Y'}, "XYcdefghij", 3, false},
      {"overwrite on last column stays", ten, 5, {kEnd, 'Z'}, "Zbcdefghij", 2, false},
      {"right stops at last", ten, 5, std::vector<int>(12, kRight) + keys({'Z', 'Q'}), "abcdefghiQ", 10,
       false},
      {"left stops at first", ten, 5, {kLeft, 'Z'}, "Zbcdefghij", 2, false},
      {"insert pushes the last out", ten, 5, {kIns, 'X'}, "Xabcdefghi", 2, true},
      {"insert on last column replaces", ten, 5,
       std::vector<int>(9, kRight) + keys({kIns, 'X'}), "abcdefghiX", 10, true},
      {"arrow ends insert", ten, 5, {kIns, kRight, 'X'}, "aXcdefghij", 3, false},
      {"up ends insert", ten, 5, {kIns, kUp, 'X'}, "Xbcdefghij", 2, false},
      {"del", ten, 5, {kRight, kDel}, "acdefghij ", 2, false},
      {"del on last column", ten, 5, std::vector<int>(9, kRight) + keys({kDel}), "abcdefghi ", 10, false},
      {"backspace", ten, 5, {kRight, kRight, kBackspace}, "acdefghij ", 2, false},
      {"backspace on first column", ten, 5, {kBackspace}, ten, 1, false},
      {"numeric del fills 0", "1234567890", 2, {kDel}, "2345678900", 1, false},
      {"fixed: no insert, no delete", ten, 1, {kIns, kDel, kRight, kBackspace, 'X'}, "Xbcdefghij", 2,
       false},
      {"unknown keys ignored", ten, 5, {kF1, kF3, kHome, kPgDn, 0x01}, ten, 1, false},
  };
  for (const EditCase& c : cases) {
    Harness h(false);
    Viewer& v = h.v();
    h.script.keys = c.keys + keys({kEnter});
    std::string text = c.start;
    std::vector<Field> fields = {{12, 11, 10, c.kind}};
    EXPECT_EQ(edit_fields(v, fields, text), kEnter) << c.name;
    EXPECT_EQ(text, c.expect) << c.name;
    // The last stored screen was taken while the editor waited for Enter, so it still shows the
    // cursor and the open field. h.screen() below is the state after closing.
    const Screen& before_enter = h.script.screens.back();
    // The field starts at screen column 11, so its column 1 is 10 + 1.
    EXPECT_EQ(before_enter.cursor_col, 10 + c.cursor_col) << c.name;
    EXPECT_EQ(before_enter.cursor_shape,
              c.insert ? CursorShape::half_block : CursorShape::underline)
        << c.name;
    EXPECT_EQ(before_enter.text(12, 11, 10), c.expect) << c.name;
    EXPECT_EQ(h.screen().at(12, 11).attr, 0x5F) << c.name;  // closed: dialog text
    EXPECT_FALSE(v.insert_mode);
    EXPECT_FALSE(h.screen().cursor_visible());
  }
}

TEST(FieldEditor, FieldNumberOutOfRangeStartsAtTheFirst) {
  Harness h(false);
  // There are just two fields, so 7 is out of range, and the editor has to begin with field 1
  // instead of indexing past the end. Field numbers count from 1.
  h.v().current_field = 7;
  h.script.keys = {'Q', kEsc};
  std::string text = "aaaabbbb";
  EXPECT_EQ(edit_fields(h.v(), {{12, 11, 4, 5}, {13, 11, 4, 5}}, text), kEsc);
  // The two fields share one string, four characters each; only the first half may change.
  EXPECT_EQ(text, "Qaaabbbb");
  EXPECT_EQ(h.v().current_field, 1);
  EXPECT_EQ(h.script.screens[0].at(13, 11).attr, 0x5F);
  EXPECT_EQ(h.script.screens[0].at(12, 11).attr, 0x75);
}

TEST(HelpText, TopicsAndSelfCheck) {
  const std::string& t = help_text();
  EXPECT_TRUE(self_check(t));
  EXPECT_EQ(t.substr(0, 2), "\r\n");
  const char* names[] = {"About LOOMIRAS   ", "Installation     ", "General Operation",
                         "Search Algorithm ", "Error Messages   "};
  int blanks[] = {15, 16, 13, 14, 15};
  for (int i = 0; i < 5; ++i) {
    // A title line is the menu name with blanks in front to centre it. The name is 17 characters
    // long, and FFh is the 18th.
    std::string title = std::string(size_t(blanks[i]), ' ') + names[i] + "\xFF\r\n";
    EXPECT_NE(t.find("\n" + title), std::string::npos) << names[i];
  }
  EXPECT_NE(t.find("\r\nMemory Allocation Error: LOOMIRAS requires \r\n"), std::string::npos);
  EXPECT_NE(t.find("\r\nSET LOOMIRAS = drv:\\path\r\n"), std::string::npos);
  // The three bytes cut off are "#" and its CR LF.
  EXPECT_FALSE(self_check(t.substr(0, t.size() - 3)));  // last "#" line cut off
  std::string damaged = t;
  // The length stays the same, so self_check has to look at the characters themselves.
  damaged[damaged.find("Installation")] = 'i';
  EXPECT_FALSE(self_check(damaged));
}

TEST(HelpWindow, EachTopicsScrollArrows) {
  // The window shows 13 lines, rows 8 to 20. Topic 2 can move down by 3, so it has 16 lines, while
  // the others fit and show no arrows. This loop only uses whether end_moves is zero; the next
  // test steps through the three moves.
  struct Case {
    int topic;
    bool down_at_start;
    int end_moves;  // lines End moves the window down
  } cases[] = {{1, false, 0}, {2, true, 3}, {3, false, 0}, {4, false, 0}, {5, false, 0}, {6, false, 0}};
  for (const Case& c : cases) {
    for (bool mono : {false, true}) {
      Harness h(false);
      h.v().ui.mono = mono;
      h.script.keys = {kEnd, kHome, kEsc};
      const uint8_t frame = mono ? 0x70 : 0x71;
      EXPECT_EQ(help_window(h.v(), c.topic), kEsc);
      const Screen& open = h.at_key(0);
      const Screen& end = h.at_key(1);
      const Screen& home = h.at_key(2);
      EXPECT_EQ(open.at(8, 28), (Cell{0xB3, frame})) << c.topic;
      // The arrow takes the place of a frame character on the bottom text row while lines remain
      // below. After End it is gone, and one on row 8 points up instead.
      EXPECT_EQ(open.at(20, 28),
                c.down_at_start ? (Cell{0x1F, 0x70}) : (Cell{0xB3, frame}))
          << c.topic;
      // The title line in the help-title attribute on both palettes.
      EXPECT_EQ(open.at(8, 30).attr, 0x70) << c.topic;
      EXPECT_EQ(open.at(9, 30).attr, frame) << c.topic;
      EXPECT_EQ(open.at(8, 29), (Cell{' ', frame})) << c.topic;
      EXPECT_EQ(end.at(20, 28), (Cell{0xB3, frame})) << c.topic;
      EXPECT_EQ(end.at(8, 28), c.end_moves ? (Cell{0x1E, 0x70}) : (Cell{0xB3, frame})) << c.topic;
      EXPECT_EQ(home.text(8, 30, 47), open.text(8, 30, 47)) << c.topic;
      EXPECT_EQ(open.at(7, 28).ch, 0xDA);
      EXPECT_EQ(open.at(21, 77).ch, 0xD9);
      EXPECT_EQ(open.at(22, 30), (Cell{' ', 0x07}));  // shadow
    }
  }
}

TEST(HelpWindow, InstallationScrollsAndRestoresTheScreen) {
  Harness h(false);
  clear_screen(h.v().ui.screen, 0x1F);
  // Text just outside the window's lower right corner at row 21, column 77, so that the restored
  // area must include what the shadow covers.
  write_text(h.v().ui.screen, 22, 79, "zz", 2, 0x1F);
  Screen before = h.v().ui.screen;
  // The first three Down move the window and the fourth finds the end. Up goes back one line, PgUp
  // to the start and PgDn to the end again. Screens 4 to 8 follow these steps, each taken after
  // the key before it.
  h.script.keys = {kDown, kDown, kDown, kDown, kUp, kPgUp, kPgDn, 'q', kEnter};
  EXPECT_EQ(help_window(h.v(), 2), kEnter);
  EXPECT_EQ(h.at_key(0).text(8, 30, 34), "                Installation     \xFF");
  EXPECT_EQ(h.at_key(0).text(20, 30, 47),
            "The 'drv:\\path' is the location of the List    ");
  EXPECT_EQ(h.at_key(1).text(8, 30, 10), "          ");  // one line down: the empty line
  EXPECT_EQ(h.at_key(4).text(20, 30, 25), "installation is complete.");  // stopped at the end
  EXPECT_EQ(h.at_key(5).text(20, 30, 27), "directory in a search path.");  // one line up
  EXPECT_EQ(h.at_key(6).text(8, 28, 1), "\xB3");  // PgUp went back to the start
  EXPECT_EQ(h.at_key(7).text(20, 30, 25), "installation is complete.");
  EXPECT_EQ(h.at_key(8).text(20, 30, 25), "installation is complete.");  // 'q' redraws nothing
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(h.screen().text(r, 1, 80), before.text(r, 1, 80)) << r;
  EXPECT_EQ(h.screen().at(22, 79).ch, 'z');
}

TEST(HelpMenu, LayoutAndRememberedTopic) {
  Harness h;
  h.start();
  // F1, Down, Down, Enter: General Operation; Esc: back in the menu on it.
  h.view({kF1, kDown, kDown, kEnter, kEsc, kEsc, kF1, kDown, kEsc, kF1, kEsc});
  const Screen& menu = h.at_key(1);
  EXPECT_EQ(menu.at(7, 6), (Cell{0xC9, 0x5E}));
  EXPECT_EQ(menu.at(16, 26), (Cell{0xBC, 0x5E}));
  EXPECT_EQ(menu.text(8, 7, 19), "    Help Topics    ");
  EXPECT_EQ(menu.at(9, 6), (Cell{0xCC, 0x5E}));
  EXPECT_EQ(menu.at(10, 7), (Cell{' ', 0x5E}));
  EXPECT_EQ(menu.text(10, 8, 18), "About LOOMIRAS   \xFF");
  EXPECT_EQ(menu.at(10, 8).attr, 0x75);  // topic 1 highlighted at first
  EXPECT_EQ(menu.at(11, 8).attr, 0x5F);
  const Screen& window = h.at_key(4);
  EXPECT_EQ(window.text(8, 30, 30), "             General Operation");
  // While the topic window has the keys, the menu behind it is drawn in weaker attributes: the
  // frame changes from 5Eh to 5Fh and the chosen row from 75h to 5Eh.
  EXPECT_EQ(window.at(7, 6).attr, 0x5F);    // the menu frame while a topic is open
  EXPECT_EQ(window.at(12, 8).attr, 0x5E);   // the row Enter was pressed on
  const Screen& back = h.at_key(5);
  EXPECT_EQ(back.at(12, 8).attr, 0x75);
  EXPECT_EQ(back.at(7, 6).attr, 0x5E);
  EXPECT_EQ(h.at_key(7).at(12, 8).attr, 0x75);  // the next F1 opens on it
  // Moving the bar and leaving with Esc keeps the remembered topic.
  EXPECT_EQ(h.at_key(10).at(12, 8).attr, 0x75);
  EXPECT_EQ(h.v().help_topic, 3);
  EXPECT_FALSE(h.v().ui.dialog);
}

TEST(HelpMenu, HomeEndAndEdges) {
  Harness h;
  h.start();
  // The bar stops at both ends and does not wrap. PgDn and PgUp jump to the last and the first
  // topic, as End and Home do.
  h.view({kF1, kUp, kEnd, kDown, kHome, kPgDn, kPgUp, kEsc});
  EXPECT_EQ(h.at_key(2).at(10, 8).attr, 0x75);  // Up on topic 1: nothing
  EXPECT_EQ(h.at_key(3).at(15, 8).attr, 0x75);  // End: topic 6
  EXPECT_EQ(h.at_key(4).at(15, 8).attr, 0x75);  // Down on topic 6: nothing
  EXPECT_EQ(h.at_key(5).at(10, 8).attr, 0x75);
  EXPECT_EQ(h.at_key(6).at(15, 8).attr, 0x75);
  EXPECT_EQ(h.at_key(7).at(10, 8).attr, 0x75);
}

TEST(CtrlC, EndsTheProgramFromEveryDialog) {
  struct Case {
    const char* name;
    std::vector<int> keys;
  } cases[] = {
      {"help menu", {kF1, kCtrlC}},
      {"help window", {kF1, kEnter, kCtrlC}},
      {"search box", {kF2, kCtrlC}},
      {"exit box", {kEsc, kCtrlC}},
      {"list view", {kDown, kCtrlC}},
      {"error box", std::vector<int>(8, kDown) + keys({kEnter, kCtrlC})},
  };
  for (const Case& c : cases) {
    Harness h;
    // With volume B gone, opening the ninth menu row fails and brings up the error box, which has
    // to pass Ctrl-C on as well.
    if (std::string(c.name) == "error box") unlink(h.dir.file("INTERRUP.B").c_str());
    // The two extra keys would be read if some outer loop went on after Ctrl-C.
    h.script.keys = c.keys + keys({'x', 'y'});
    EXPECT_EQ(run_loomiras(h.v()), 0);
    EXPECT_EQ(h.script.next, c.keys.size()) << c.name;
    EXPECT_EQ(h.screen().at(1, 1), (Cell{' ', 0x07})) << c.name;
    EXPECT_EQ(h.screen().cursor_row, 1);
  }
}

TEST(ExitBox, DefaultsAndChoices) {
  // The box opens with Yes marked, on the lower of its two rows. Up goes to No and a second Up
  // comes round to Yes, but Down on Yes stays there. A key without a meaning puts the mark back on
  // Yes, and Esc counts as No whatever is marked.
  struct Case {
    const char* name;
    std::vector<int> keys;
    bool ends;
  } cases[] = {
      {"Enter at once: Yes", {kEsc, kEnter}, true},
      {"Up then Enter: No", {kEsc, kUp, kEnter}, false},
      {"Esc: No", {kEsc, kEsc}, false},
      {"Up Up: back on Yes", {kEsc, kUp, kUp, kEnter}, true},
      {"Down on Yes", {kEsc, kDown, kEnter}, true},
      {"other key: Yes again", {kEsc, kUp, 'x', kEnter}, true},
  };
  for (const Case& c : cases) {
    Harness h;
    h.script.keys = c.keys;
    run_loomiras(h.v());
    // A "No" goes back to the list view, which asks for one more key.
    EXPECT_EQ(h.script.screens.size(), c.keys.size() + (c.ends ? 0 : 1)) << c.name;
  }
  Harness h;
  h.start();
  // exit_box is called directly here, so the script has no opening Esc, and the keys and screens
  // left from start() have to be reset first. Screen 0 is then the box as it opens.
  h.script.keys = {kUp, kEnter};
  h.script.next = 0;
  h.script.screens.clear();
  ExitChoice choice = exit_box(h.v());
  EXPECT_FALSE(choice.yes);
  EXPECT_EQ(choice.key, kEnter);
  const Screen& s = h.at_key(0);
  EXPECT_EQ(s.at(17, 32), (Cell{0xC9, 0x5E}));
  EXPECT_EQ(s.at(22, 48), (Cell{0xBC, 0x5E}));
  EXPECT_EQ(s.at(19, 32), (Cell{0xCC, 0x5E}));
  EXPECT_EQ(s.text(18, 34, 13), "Exit LOOMIRAS");
  EXPECT_EQ(s.at(18, 33), (Cell{' ', 0x5E}));
  EXPECT_EQ(s.text(20, 34, 14), "No            ");
  EXPECT_EQ(s.text(21, 34, 14), "Yes           ");
  EXPECT_EQ(s.at(20, 34).attr, 0x5F);
  EXPECT_EQ(s.at(21, 34).attr, 0x75);
  EXPECT_EQ(h.at_key(1).at(20, 34).attr, 0x75);
  // The box is still on the screen after exit_box returns.
  EXPECT_EQ(h.screen().at(20, 34).attr, 0x5E);  // Enter on it: dialog selected
  EXPECT_FALSE(h.v().ui.dialog);
}

TEST(ExitBox, NoRedrawsTheFileNameAndKeepsThePosition) {
  Harness h;
  h.script.keys = {kDown, kDown, kEsc, kUp, kEnter};
  run_loomiras(h.v());
  // After the No the list view waits again, and this is the screen of that wait.
  const Screen& s = h.script.screens.back();
  EXPECT_EQ(s.at(7, 1).attr, 0x71);
  EXPECT_EQ(s.text(25, 75, 5), "00003");
  std::string name = h.dir.path() + "/INTERRUP.SUM";
  // The name is centred: one of 20 characters would start at column 40 - 10 = 30.
  EXPECT_EQ(s.text(3, 40 - int(name.size()) / 2, int(name.size())), name);
}

}  // namespace
}  // namespace loomiras
