/*
 * Drives a form with scripted keys and checks the texts, the way it ended and the screens seen on
 * the way. Form ties a display, a script and two fields together, and its run loads the keys and
 * starts the form. The script records the screen each time a key is asked for, so at_key(i) shows
 * the effect of the keys before key i. A script past its end answers Ctrl-C, which quits a form
 * still waiting for keys.
 */
#include "screen/entry_screen.h"

#include <gtest/gtest.h>

namespace textmode {
namespace {

std::vector<int> typed(const std::string& text) { return std::vector<int>(text.begin(), text.end()); }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A form of two 30-column fields in a window of 41 x 4, as a file-name form has.
struct Form {
  Display d;
  KeyScript script;
  std::string first, second;
  EntryScreen es;

  // The fields point at `first` and `second`, and the key source at `d` and `script`, so a Form
  // has to stay where it was built: a copy would still work on the strings of the original.
  Form() {
    use_script(d, script);
    es.window = make_window(25, 5, 65, 8, " Names ", 0x1F);
    // Column 9 of a window that starts at screen column 25 is screen column 33, so the 30 columns
    // of the field run from 33 to 62.
    es.fields.push_back({"First :", 2, 1, 2, 9, 30, &first, 255, nullptr, nullptr});
    es.fields.push_back({"Second:", 3, 1, 3, 9, 30, &second, 255, nullptr, nullptr});
    es.message_row = 4;
  }
  EntryEnd run(const std::vector<int>& keys) {
    script.keys = keys;
    script.next = 0;
    // Without this, the screens of an earlier run would shift the indexes of at_key.
    script.screens.clear();
    return run_entry_screen(d, es);
  }
  const Screen& at_key(size_t i) const { return script.screens.at(i); }
};

// Each edit starts with the cursor behind the text. In the Left and Right case two Lefts move it
// from 3 to 1, x gives axbc with the cursor at 2, Right moves it to 3, and y gives axbyc.
TEST(EntryScreen, EditingKeys) {
  struct Case {
    const char* name;
    std::string start;
    std::vector<int> keys;
    std::string text;
  } cases[] = {
      {"typing appends at the end", "ab", typed("cd"), "abcd"},
      {"Home inserts before", "ab", std::vector<int>{kHome} + typed("x"), "xab"},
      {"Left and Right", "abc", std::vector<int>{kLeft, kLeft, 'x', kRight, 'y'}, "axbyc"},
      {"End after Home", "ab", std::vector<int>{kHome, kEnd, 'c'}, "abc"},
      {"Backspace", "abc", std::vector<int>{kBackspace, kLeft, kBackspace}, "b"},
      {"Backspace at the start", "ab", std::vector<int>{kHome, kBackspace}, "ab"},
      {"Del", "abc", std::vector<int>{kHome, kDel, kEnd, kDel}, "bc"},
      {"Ins overwrites, then appends", "abc", std::vector<int>{kIns, kHome, 'x', 'y', 'z', 'w'}, "xyzw"},
      {"Ins twice inserts again", "ab", std::vector<int>{kIns, kIns, kHome, 'x'}, "xab"},
      {"Ctrl-Y empties the field", "abc", std::vector<int>{kCtrlY, 'z'}, "z"},
      {"control keys type nothing", "", std::vector<int>{0x01, 0x7F, 0xBB, 'a'}, "a"},
  };
  for (const Case& c : cases) {
    Form f;
    f.first = c.start;
    // The added Esc ends the run without touching the text.
    EXPECT_EQ(f.run(c.keys + std::vector<int>{kEsc}), EntryEnd::quit) << c.name;
    EXPECT_EQ(f.first, c.text) << c.name;
  }
}

TEST(EntryScreen, TypingStopsAtTheCapacityButALongerTextIsKept) {
  Form f;
  f.run(typed(std::string(300, 'a')) + std::vector<int>{kEsc});
  EXPECT_EQ(f.first, std::string(255, 'a'));
  Form g;
  g.first = std::string(400, 'p');
  // At 400 characters the x finds no room and Backspace leaves 399. After Ins and Home the y
  // replaces the first p, so 398 of them remain.
  g.run(std::vector<int>{'x', kBackspace, kIns, kHome, 'y', kEsc});
  EXPECT_EQ(g.first, "y" + std::string(398, 'p'));
}

TEST(EntryScreen, FieldScrollsPastThirtyColumns) {
  Form f;
  std::string forty = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
  // The characters are keys 0 to 39, so Home is key 40, Right 41, End 42 and Esc 43. The effect of
  // Home is first seen at key 41.
  f.run(typed(forty) + std::vector<int>{kHome, kRight, kEnd, kEsc});
  // Field row 2 inside the window is screen row 6; the field starts in column 33.
  const Screen& typed_all = f.at_key(40);  // at the Home key
  // With the cursor at 40 the scroll is 40 - 30 + 1 = 11: 29 characters show, and the last column
  // stays blank for the cursor.
  EXPECT_EQ(typed_all.text(6, 33, 30), forty.substr(11) + " ");
  EXPECT_EQ(typed_all.cursor_col, 33 + 29);
  EXPECT_EQ(typed_all.at(6, 63).ch, ' ');  // nothing past the field's 30 columns
  const Screen& home = f.at_key(41);
  EXPECT_EQ(home.text(6, 33, 30), forty.substr(0, 30));
  EXPECT_EQ(home.cursor_col, 33);
  EXPECT_EQ(f.at_key(42).cursor_col, 34);
  const Screen& end = f.at_key(43);
  EXPECT_EQ(end.text(6, 33, 30), forty.substr(11) + " ");
  // Left, the field shows its start again.
  EXPECT_EQ(f.d.screen.text(6, 33, 30), forty.substr(0, 30));
  EXPECT_EQ(f.first, forty);
}

TEST(EntryScreen, LayoutAndCursorShape) {
  Form f;
  f.second = "out.txt";
  f.run({kIns, kEsc});
  const Screen& s = f.at_key(0);
  // The window covers rows 5 to 8 and columns 25 to 65. Its frame lies one cell outside, with
  // corners at row 4, column 24 and row 9, column 66.
  EXPECT_EQ(s.at(4, 24), (Cell{0xC9, 0x1F}));
  EXPECT_EQ(s.at(9, 66), (Cell{0xBC, 0x1F}));
  EXPECT_EQ(s.text(5, 25, 41), std::string(41, ' '));
  EXPECT_EQ(s.text(6, 25, 9), "First :  ");
  EXPECT_EQ(s.text(7, 25, 8), "Second: ");
  EXPECT_EQ(s.text(7, 33, 8), "out.txt ");
  EXPECT_EQ(s.at(7, 33).attr, 0x1F);
  EXPECT_EQ(s.cursor_row, 6);
  EXPECT_EQ(s.cursor_col, 33);
  // The form starts out inserting; the Ins at key 0 turns that off, which shows in the cursor when
  // key 1 is read.
  EXPECT_EQ(s.cursor_shape, CursorShape::underline);
  EXPECT_EQ(f.at_key(1).cursor_shape, CursorShape::half_block);
  EXPECT_FALSE(f.d.screen.cursor_visible());
}

TEST(EntryScreen, KeysThatLeaveAFieldOrEndTheForm) {
  // With two fields, two Downs or two Ups come back to field 0, and a single Shift-Tab goes round
  // to field 1.
  struct Case {
    std::vector<int> keys;
    EntryEnd end;
    size_t field;  // where it ended
  } cases[] = {
      {{kEsc}, EntryEnd::quit, 0},
      {{kCtrlC}, EntryEnd::quit, 0},
      {{kEnter, kEsc}, EntryEnd::quit, 1},
      {{kTab, kEsc}, EntryEnd::quit, 1},
      {{kDown, kDown, kEsc}, EntryEnd::quit, 0},
      {{kShiftTab, kEsc}, EntryEnd::quit, 1},
      {{kUp, kUp, kEsc}, EntryEnd::quit, 0},
      {{kCtrlEnter}, EntryEnd::done, 0},
      {{kCtrlK, kCtrlD}, EntryEnd::done, 0},
      {{kTab, kCtrlK, 'q'}, EntryEnd::done, 1},
      {{kCtrlK, kCtrlQ}, EntryEnd::done, 0},
      {{kCtrlK, 'x', kCtrlK, 'D'}, EntryEnd::done, 0},
  };
  for (const Case& c : cases) {
    Form f;
    EXPECT_EQ(f.run(c.keys), c.end) << c.keys.size();
    // The loop stops before it steps on, so `current` still names the field where the form ended.
    EXPECT_EQ(f.es.current, c.field) << c.keys.size();
    EXPECT_EQ(f.first, "") << "the Ctrl-K commands type nothing";
  }
  // The x only completes the Ctrl-K and is dropped; the b after it is typed as usual.
  Form f;
  f.run({'a', kCtrlK, 'x', 'b', kEsc});
  EXPECT_EQ(f.first, "ab");
  // A key source that has run dry answers Ctrl-C: the form quits.
  EXPECT_EQ(f.run({}), EntryEnd::quit);
}

TEST(EntryScreen, HooksRunAroundEachEditAndCanSteerTheForm) {
  Form f;
  std::vector<std::string> calls;
  f.es.fields[0].before_edit = [&] {
    calls.push_back("before first");
    // The edit draws the field and puts the cursor at its end after this hook, so the new text is
    // on the screen at the first key.
    f.first = "set by hook";
    set_entry_message(f.d.screen, f.es, "Message one  ");
    set_next_field(f.es, 1);
  };
  f.es.fields[0].after_edit = [&] { calls.push_back("after first"); };
  f.es.fields[1].before_edit = [&] {
    calls.push_back("before second");
    set_entry_message(f.d.screen, f.es, "Two");
  };
  f.es.fields[1].after_edit = [&] {
    calls.push_back("after second");
    end_entry_screen(f.es, EntryEnd::quit);
  };
  // Up from the first field goes to the field the hook chose; leaving the
  // second field ends the form, whichever way.
  EXPECT_EQ(f.run({kUp, kUp}), EntryEnd::quit);
  EXPECT_EQ(calls, (std::vector<std::string>{"before first", "after first", "before second",
                                             "after second"}));
  EXPECT_EQ(f.at_key(0).text(6, 33, 12), "set by hook ");
  EXPECT_EQ(f.at_key(0).text(8, 25, 41), "Message one" + std::string(30, ' '));
  // The shorter message leaves nothing of the longer one behind, because the row is cleared before
  // each write.
  EXPECT_EQ(f.at_key(1).text(8, 25, 41), "Two" + std::string(38, ' '));

  // A hook that ends the form before the edit: no key is read.
  Form g;
  g.es.fields[0].before_edit = [&] { end_entry_screen(g.es, EntryEnd::done); };
  EXPECT_EQ(g.run({}), EntryEnd::done);
  EXPECT_TRUE(g.script.screens.empty());
}

TEST(EntryScreen, InitChecksTheLayout) {
  // The temporary Form lives until the whole expression is done, so the text pointers are still
  // good during the check.
  EXPECT_EQ(init_entry_screen(Form().es), kEntryReady);
  // Each case spoils one thing in a good form. Width 34 from column 9 would end at column 42 of
  // 41, as would the 7 characters of the prompt from column 36. A window ending at row 25 would
  // put its frame on row 26.
  struct Case {
    const char* name;
    void (*spoil)(EntryScreen&);
  } cases[] = {
      {"no fields", [](EntryScreen& es) { es.fields.clear(); }},
      {"no text", [](EntryScreen& es) { es.fields[1].text = nullptr; }},
      {"field past the edge", [](EntryScreen& es) { es.fields[0].width = 34; }},
      {"field below", [](EntryScreen& es) { es.fields[0].row = 5; }},
      {"prompt past the edge", [](EntryScreen& es) { es.fields[1].prompt_col = 36; }},
      {"message below", [](EntryScreen& es) { es.message_row = 5; }},
      {"frame off the screen", [](EntryScreen& es) { es.window.bottom = 25; }},
      {"frame off the left", [](EntryScreen& es) { es.window.left = 1; }},
  };
  for (const Case& c : cases) {
    Form f;
    c.spoil(f.es);
    EXPECT_EQ(init_entry_screen(f.es), kEntryBadLayout) << c.name;
  }
}

TEST(EntryScreen, ClosingGivesTheScreenBack) {
  Form f;
  clear_screen(f.d.screen, 0x07);
  // Taken before the run: the window stays open when the run returns, so the cells match this copy
  // only after the close.
  Screen before = f.d.screen;
  f.run({'a', kEsc});
  close_entry_screen(f.d.screen, f.es);
  EXPECT_EQ(f.d.screen.cells, before.cells);
}

}  // namespace
}  // namespace textmode
