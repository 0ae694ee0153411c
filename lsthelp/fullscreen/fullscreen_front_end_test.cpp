/*
 * Drives the front end with scripted keys and checks the character cells it leaves on the screen.
 * A Session supplies the scratch directory, the display and the key script, and a copy of the
 * screen is kept for each key read, so a test can look at what stood there when that key was
 * taken. The first tests cover the file-name dialog, the next ones call the progress windows
 * directly, and the last makes whole runs and compares exit codes and console text.
 */
#include "lsthelp/fullscreen/fullscreen_front_end.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "lsthelp/fullscreen/file_dialog.h"
#include "tests/support/temp_dir.h"

namespace lsthelp {
namespace {

using testing_support::TempDir;
using namespace textmode;

// Each character becomes one key code, so typed text can be joined with named keys such as kEnter
// by the operator below.
std::vector<int> typed(const std::string& text) { return std::vector<int>(text.begin(), text.end()); }
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The first entry's AH=4Ch is stored as AX 4C00, which is what the second divider gives, so the
// list holds one reference that can be resolved.
const std::string kList =
    "----------214B00-----------------------------\r\n"
    "INT 21 - DOS 2+ - EXEC\r\n"
    "SeeAlso: AH=4Ch\r\n"
    "----------214C-------------------------------\r\n"
    "INT 21 - DOS 2+ - EXIT\r\n";

// A run in a scratch directory that is the current directory, on a
// scripted display; console text is held as in the program.
struct Session {
  // Declared first, so it is destroyed last; by then the destructor body has already left the
  // directory.
  TempDir dir;
  std::string old_dir;
  Display d;
  KeyScript script;
  HeldMessages messages;

  Session() {
    char buf[4096];
    old_dir = getcwd(buf, sizeof buf) ? buf : ".";
    EXPECT_EQ(chdir(dir.path().c_str()), 0);
    use_script(d, script);
    clear_screen(d.screen, 0x07);
  }
  // A test may open a second Session while the first is alive. The later one is destroyed first
  // and returns to the earlier one's directory, which then returns to the original.
  ~Session() { EXPECT_EQ(chdir(old_dir.c_str()), 0); }

  FullScreenFrontEnd front_end(const std::string& in, const std::string& out) {
    return FullScreenFrontEnd(d, in, out, messages.stream());
  }
  // Loads the keys and asks a fresh front end for the names; the result is false when the keys end
  // with a name still missing.
  bool names(const std::string& in, const std::string& out, const std::vector<int>& keys,
             FileNames* names) {
    script.keys = keys;
    FullScreenFrontEnd fe = front_end(in, out);
    return fe.GetFileNames(*names);
  }
  // The screen as key `i` was read, before that key had any effect. at() throws when fewer keys
  // were read.
  const Screen& at_key(size_t i) const { return script.screens.at(i); }
  // Reads the stream back without closing it, unlike HeldMessages::WriteTo. The flush comes first
  // so that buffered text is included.
  std::string held() {
    std::fflush(messages.stream());
    std::rewind(messages.stream());
    std::string out;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, messages.stream())) > 0) out.append(buf, n);
    return out;
  }
};

// The picker's title sits in the frame row above its window: 15 characters centred over columns 20
// to 69 start at column 37.
bool picker_shown(const Screen& s) { return s.text(14, 37, 15) == " Select a File "; }
// Row 4 of a window whose top is row 5 is screen row 8; its 41 columns run from 25 to 65.
std::string message_line(const Screen& s) { return s.text(8, 25, 41); }
// `s` must not be longer than `width`, as the subtraction is unsigned.
std::string padded(const std::string& s, size_t width = 41) {
  return s + std::string(width - s.size(), ' ');
}

// The lower-case name finds the upper-case file and is handed on as it was given. No screens
// recorded means no key was asked for.
TEST(FileNameDialog, BothNamesWithAnExistingInputAskNothing) {
  Session r;
  r.dir.write("INTERRUP.LST", kList);
  FileNames names;
  EXPECT_TRUE(r.names("interrup.lst", "OUT.TXT", {}, &names));
  EXPECT_EQ(names.input, "interrup.lst");
  EXPECT_EQ(names.output, "OUT.TXT");
  EXPECT_TRUE(r.script.screens.empty());
}

TEST(FileNameDialog, OnlyAnInputNameOpensTheDialogWithoutThePicker) {
  Session r;
  r.dir.write("INTERRUP.LST", kList);
  FileNames names;
  Screen before = r.d.screen;
  EXPECT_TRUE(r.names("INTERRUP.LST", "", std::vector<int>{kEnter} + typed("out.txt") + std::vector<int>{kEnter},
                      &names));
  EXPECT_EQ(names.input, "INTERRUP.LST");
  EXPECT_EQ(names.output, "out.txt");
  const Screen& s = r.at_key(0);
  EXPECT_FALSE(picker_shown(s));
  // The window: columns 25 to 65, rows 5 to 8 inside its frame.
  EXPECT_EQ(s.at(4, 24), (Cell{0xC9, 0x1F}));
  // The frame lies one cell outside the window, so the corner for row 8, column 65 is at row 9,
  // column 66.
  EXPECT_EQ(s.at(9, 66), (Cell{0xBC, 0x1F}));
  EXPECT_EQ(s.text(4, 36, 18), " Enter File Names ");
  EXPECT_EQ(s.text(5, 25, 41), std::string(41, ' '));
  EXPECT_EQ(s.text(6, 25, 41), padded("Input : INTERRUP.LST"));
  EXPECT_EQ(s.text(7, 25, 41), padded("Output:"));
  EXPECT_EQ(s.at(6, 33).attr, 0x1F);
  EXPECT_EQ(s.cursor_row, 6);
  // The cursor stands after the 12 characters of the name, in a field that starts at column 33.
  EXPECT_EQ(s.cursor_col, 33 + 12);
  const Screen& output = r.at_key(1);
  EXPECT_EQ(message_line(output), padded("Specify output file"));
  EXPECT_EQ(output.cursor_row, 7);
  EXPECT_EQ(output.cursor_col, 33);
  EXPECT_EQ(r.d.screen.cells, before.cells);  // the dialog is gone
}

TEST(FileNameDialog, NoNamesOpenThePickerAtOnce) {
  Session r;
  r.dir.write("INTERRUP.LST", kList);
  r.dir.write("LSTHELP.EXE", "");
  FileNames names;
  // The bar on "..", then the list file; Enter picks it, Enter leaves the
  // input field, the output is typed.
  EXPECT_TRUE(r.names("", "", std::vector<int>{kDown, kEnter, kEnter} + typed("o.txt") +
                                  std::vector<int>{kEnter},
                      &names));
  EXPECT_EQ(names.input, r.dir.path() + "/INTERRUP.LST");
  EXPECT_EQ(names.output, "o.txt");
  const Screen& s = r.at_key(0);
  EXPECT_TRUE(picker_shown(s));
  EXPECT_EQ(message_line(s), padded("Choose input file"));
  EXPECT_EQ(s.text(6, 25, 8), "Input : ");
  EXPECT_EQ(s.text(15, 20, 4), "../ ");
  EXPECT_EQ(s.text(16, 20, 13), "INTERRUP.LST ");
  EXPECT_EQ(s.text(17, 20, 11), std::string(11, ' '));  // LSTHELP.EXE is left out
  // Back in the input field, the picked path ends at the cursor.
  const Screen& field = r.at_key(2);
  EXPECT_FALSE(picker_shown(field));
  std::string path = names.input;
  // The field shows 30 cells and keeps one for the cursor, so a path of 40 characters shows its
  // last 29 and a blank.
  EXPECT_EQ(field.text(6, 33, 30), path.size() < 30 ? padded(path, 30) : path.substr(path.size() - 29) + " ");
  EXPECT_EQ(field.cursor_row, 6);
}

TEST(FileNameDialog, EscInThePickerBringsTheDialogBackAfterTheOutputField) {
  Session r;
  r.dir.write("INTERRUP.LST", kList);
  FileNames names;
  // Key 0 closes the picker, key 1 leaves the empty input field, and keys 2 to 9 type the output
  // and leave it. With the input still empty the form starts again, and the last four keys pick
  // the file and pass both fields.
  std::vector<int> keys = std::vector<int>{kEsc, kEnter} + typed("out.txt") +
                          std::vector<int>{kEnter, kDown, kEnter, kEnter, kEnter};
  EXPECT_TRUE(r.names("", "", keys, &names));
  EXPECT_EQ(names.input, r.dir.path() + "/INTERRUP.LST");
  EXPECT_EQ(names.output, "out.txt");
  EXPECT_TRUE(picker_shown(r.at_key(0)));
  EXPECT_FALSE(picker_shown(r.at_key(1)));           // the empty input field
  EXPECT_EQ(r.at_key(1).text(6, 33, 30), std::string(30, ' '));
  EXPECT_EQ(message_line(r.at_key(2)), padded("Specify output file"));
  size_t back = 2 + 7 + 1;                            // past "out.txt" and Enter
  EXPECT_TRUE(picker_shown(r.at_key(back)));           // the dialog again, the picker at once
  EXPECT_EQ(r.at_key(back).text(7, 25, 15), "Output: out.txt");
}

TEST(FileNameDialog, NeitherEscNorTheDoneKeysLeaveWithANameMissing) {
  Session r;
  r.dir.write("in.lst", kList);
  FileNames names;
  // Esc and Ctrl-K Ctrl-D with the output empty: the dialog comes back.
  std::vector<int> keys = std::vector<int>{kEsc, kCtrlK, kCtrlD, kTab} + typed("x") +
                          std::vector<int>{kCtrlK, kCtrlD};
  EXPECT_TRUE(r.names("in.lst", "", keys, &names));
  EXPECT_EQ(names.output, "x");
  // All keys were used, so neither Esc nor the first Ctrl-K Ctrl-D ended the dialog early.
  EXPECT_EQ(r.script.next, keys.size());
  // A typed input that does not exist is taken: the core will fail to open it.
  Session t;
  // `names` still holds the first session's values, but GetFileNames overwrites both before it
  // looks at them.
  EXPECT_TRUE(t.names("", "o", std::vector<int>{kEsc, kCtrlY} + typed("nothere") +
                                   std::vector<int>{kCtrlEnter},
                      &names));
  EXPECT_EQ(names.input, "nothere");
}

TEST(FileNameDialog, KeysThatRunOutEndTheRun) {
  Session r;
  // With no keys scripted, the dialog ends with both names empty and the run stops before any
  // output is created.
  EXPECT_EQ(RunFullScreen(r.d, "", "", r.messages.stream()), 1);
  EXPECT_EQ(r.held(), "No file names given before the end of the input\n");
  EXPECT_FALSE(r.dir.exists("OUT.TXT"));
}

TEST(FileNameDialog, MonochromeColours) {
  Session r;
  r.d.mono = true;
  r.dir.write("in.lst", kList);
  FileNames names;
  // The single Esc leaves the output empty and the keys then run out, so the call fails. Only the
  // first recorded screen matters here.
  r.names("in.lst", "", {kEsc}, &names);
  EXPECT_EQ(r.at_key(0).at(4, 24).attr, 0x0F);
  EXPECT_EQ(r.at_key(0).at(6, 33).attr, 0x0F);
  Session t;
  t.d.mono = true;
  t.names("", "", {kEsc}, &names);
  EXPECT_EQ(t.at_key(0).at(15, 20).attr, 0x70);  // the bar
  EXPECT_EQ(t.at_key(0).at(14, 19).attr, 0x0F);
}

TEST(ProgressWindows, PassWindowsAndTheClosingWindow) {
  Session r;
  r.script.keys = {'x'};
  FullScreenFrontEnd fe = r.front_end("", "");
  FileNames names{"/a/very/long/directory/name/for/the/list/INTERRUP.LST", "OUT.TXT"};
  Screen before = r.d.screen;
  fe.ShowPassOne(names);
  // Shows just 1 and 1234567: the step of 1234566 makes the second a jump, which is written whole
  // and not counted up.
  for (uint64_t n = 1; n <= 1234567; n += 1234566) fe.ShowLineNumber(n);
  // Refers to the live display and follows each later window, while at_key gives a kept copy.
  Screen& s = r.d.screen;
  // Columns 19 to 60, rows 8 to 10 inside the frame.
  EXPECT_EQ(s.at(7, 18), (Cell{0xC9, 0x1F}));
  EXPECT_EQ(s.at(11, 61), (Cell{0xBC, 0x1F}));
  EXPECT_EQ(s.text(7, 37, 6), "Pass 1");
  // The window is 42 columns wide; the label takes 10, which leaves 32 for the path.
  EXPECT_EQ(s.text(8, 19, 42), "Input   : /a/very/long/directory/name/for/");
  EXPECT_EQ(s.at(8, 61).ch, 0xBA);  // cut at the frame
  EXPECT_EQ(s.text(9, 19, 42), padded("Output  : OUT.TXT", 42));
  EXPECT_EQ(s.text(10, 19, 42), padded("Line #  : 1234567", 42));
  EXPECT_FALSE(s.cursor_visible());

  fe.ShowPassTwo(names, 1234567);
  fe.ShowLineNumber(1);
  fe.ShowLineNumber(2);
  EXPECT_EQ(s.text(7, 37, 6), "Pass 2");
  EXPECT_EQ(s.at(12, 61).ch, 0xBC);  // one row taller
  EXPECT_EQ(s.text(8, 19, 42), "Input   : /a/very/long/directory/name/for/");
  EXPECT_EQ(s.text(10, 19, 42), padded("# Lines : 1234567", 42));
  EXPECT_EQ(s.text(11, 19, 42), padded("Line #  : 2", 42));
  // 3 follows 2 and is counted up in place; 7654321 then leaves a long number for the closing text
  // to replace.
  for (uint64_t n = 3; n <= 7654321; n += 7654318) fe.ShowLineNumber(n);

  // One closing row takes the place of the number row, so the window keeps its four rows and stays
  // open until the key.
  fe.ShowFinished(6);
  ASSERT_EQ(r.script.screens.size(), 1u);
  const Screen& last = r.at_key(0);
  EXPECT_EQ(last.text(7, 30, 19), "Any key to continue");
  EXPECT_EQ(last.at(7, 29).ch, 0xCD);
  EXPECT_EQ(last.text(10, 19, 42), padded("# Lines : 1234567", 42));
  EXPECT_EQ(last.text(11, 19, 42), padded("Last Topic : 6", 42));  // no digits left behind
  EXPECT_EQ(r.script.next, 1u);
  EXPECT_EQ(s.cells, before.cells);  // closed after the key
}

// Going from 9 to 10 adds a digit and rewrites the number, 109 to 110 changes only the last two
// cells, and 19999 to 20000 turns four nines to zeros and the 1 into a 2. The cells are read
// directly, so the limit on repainting does not matter.
TEST(ProgressWindows, TheLineNumberCountsUpThroughEveryCarry) {
  Session r;
  FullScreenFrontEnd fe = r.front_end("", "");
  FileNames names{"in", "out"};
  fe.ShowPassOne(names);
  uint64_t n = 0;
  for (uint64_t until : {9u, 10u, 99u, 100u, 109u, 110u, 999u, 1000u, 1001u, 19999u, 20000u}) {
    while (n < until) fe.ShowLineNumber(++n);
    EXPECT_EQ(r.d.screen.text(10, 19, 16), padded("Line #  : " + std::to_string(n), 16));
  }
  // The four cells that still hold digits of 20000 have to be blanked after the 5.
  fe.ShowLineNumber(5);  // a number out of turn is written whole
  EXPECT_EQ(r.d.screen.text(10, 19, 16), padded("Line #  : 5", 16));
  // Opening the second window clears the remembered number, so counting starts afresh, one row
  // lower because of the "# Lines" row.
  fe.ShowPassTwo(names, n);
  fe.ShowLineNumber(1);
  EXPECT_EQ(r.d.screen.text(11, 19, 16), padded("Line #  : 1", 16));
}

// The front end's own view of a whole run: the right windows in the right
// order, and the output as the core writes it.
TEST(ProgressWindows, AWholeRun) {
  Session r;
  r.dir.write("IN.LST", "----------2G\r\nINT 2G - bad\r\n" + kList);
  r.script.keys = {' '};
  // The bad interrupt number "2G" is reported but does not stop the run. Two lines before the five
  // of kList make the 7 shown in the window.
  EXPECT_EQ(RunFullScreen(r.d, "IN.LST", "OUT.TXT", r.messages.stream()), 0);
  EXPECT_EQ(r.held(), "Error on line 2\n");
  const Screen& last = r.at_key(0);
  EXPECT_EQ(last.text(8, 19, 17), "Input   : IN.LST ");
  EXPECT_EQ(last.text(10, 19, 12), "# Lines : 7 ");
  EXPECT_EQ(last.text(11, 19, 15), "Last Topic : 3 ");
  EXPECT_EQ(r.dir.read("OUT.TXT").substr(0, 20), "!WIDTH 76\r\n!NOWRAP\r\n");

  // A list of the newer form: lsthelpc's closing note, shown after the screen.
  Session n;
  // Eight hyphens before the category letter do not make a divider; this one line is what the
  // count of 1 in the note refers to.
  n.dir.write("NEW.LST", "--------D-2130-------\r\nINT 21 - DOS - VERSION\r\n" + kList);
  n.script.keys = {' '};
  EXPECT_EQ(RunFullScreen(n.d, "NEW.LST", "OUT.TXT", n.messages.stream()), 0);
  EXPECT_EQ(n.held(), CategoryNote(1) + "\n");

  Session e;
  // The missing input opens the dialog, whose keys end at once. Both names are filled, so it still
  // counts as done, and the failure comes from opening the file.
  EXPECT_EQ(RunFullScreen(e.d, "missing.lst", "OUT.TXT", e.messages.stream()), 2);
  EXPECT_EQ(e.held(), "Runtime error 2: file not found: missing.lst\n");
}

}  // namespace
}  // namespace lsthelp
