/*
 * Tests the directory listing, the parent path rule and the interactive picker against real files
 * in a temporary directory. The listing tests call the functions directly, while the picker tests
 * go through a fixture that joins scripted keys to a display. A run feeds the keys in order and
 * keeps the screen as it stood when a key was asked for, so screens.at(i) shows the state after
 * the first i keys.
 */
#include "screen/pick_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace textmode {
namespace {

using testing_support::TempDir;

// Folds the directory flag into the name as a trailing slash, so a single comparison checks order,
// names and kinds together.
std::vector<std::string> names(const std::vector<PickEntry>& entries) {
  std::vector<std::string> out;
  for (const PickEntry& e : entries) out.push_back(e.directory ? e.name + "/" : e.name);
  return out;
}

// The files below are named x.pas, Y.Exe and e.BaK, so these upper case entries also pin down that
// case does not matter in the match.
const std::vector<std::string> kLeftOut = {"PAS", "EXE", "COM", "BIN", "BAK", "TPU"};

TEST(PickList, DirectoriesFirstThenFilesByNameWithExtensionsLeftOut) {
  TempDir dir;
  // Near misses stand beside the names to be dropped: g.pasx merely begins like PAS, tpu has no
  // dot and noext. has nothing after it, and these three must stay. .hidden must go although the
  // list does not name it.
  for (const char* f : {"b.lst", "INTERRUP.A", "a.TXT", "Zed", "x.pas", "Y.Exe", "c.com", "d.bin",
                        "e.BaK", "f.tpu", "g.pasx", "noext.", ".hidden", "tpu"})
    dir.write(f, "");
  // dir.exe shows that the extension list does not apply to directories, and .git that a leading
  // dot hides them as it does files.
  for (const char* d : {"sub", "Other", "dir.exe", ".git"}) mkdir(dir.file(d).c_str(), 0777);
  // A link to a directory is listed as a directory, a link without a target as a file.
  symlink("sub", dir.file("link").c_str());
  symlink("nowhere", dir.file("broken").c_str());
  std::vector<PickEntry> entries;
  ASSERT_TRUE(list_directory(dir.path(), kLeftOut, &entries));
  // Within each group the order is that of the bytes, so upper case comes first: Other/ before
  // dir.exe/, Zed before a.TXT.
  EXPECT_EQ(names(entries),
            (std::vector<std::string>{"../", "Other/", "dir.exe/", "link/", "sub/", "INTERRUP.A",
                                      "Zed", "a.TXT", "b.lst", "broken", "g.pasx", "noext.",
                                      "tpu"}));
  EXPECT_FALSE(list_directory(dir.file("missing"), kLeftOut, &entries));
  // The root has no parent entry. The same vector is passed again, so a ".." left over from the
  // first listing would fail the check too.
  ASSERT_TRUE(list_directory("/", kLeftOut, &entries));
  EXPECT_NE(entries.at(0).name, "..");
}

TEST(PickList, ParentDirectory) {
  struct Case {
    const char* dir;
    const char* parent;
  } cases[] = {{"/a/b", "/a"}, {"/a", "/"}, {"/", "/"}, {".", "./.."}};
  for (const Case& c : cases) EXPECT_EQ(parent_directory(c.dir), c.parent) << c.dir;
}

// The display is tied to script before the keys are set, and run fills them in later, so the
// display works on this very member and a Picker has to stay where it was built.
struct Picker {
  TempDir dir;
  Display d;
  KeyScript script;
  DirectoryPicker p;

  Picker() {
    use_script(d, script);
    // The inside is 50 columns by 10 rows. The frame lies one cell further out, hence rows 14 and
    // 25 and columns 19 and 70 in the checks.
    p.window = make_window(20, 15, 69, 24, " Select a File ", 0x1F);
    p.directory = dir.path();
    p.left_out = kLeftOut;
    p.bar_attr = 0x71;
  }
  bool run(const std::vector<int>& keys, std::string* path) {
    script.keys = keys;
    return run_directory_picker(d, p, path);
  }
  // The listing row `row` (1-10) when key `i` was asked for.
  std::string row(size_t i, int r) const { return script.screens.at(i).text(14 + r, 20, 50); }
};

// s may have at most 50 characters: the subtraction is unsigned and would wrap to a huge count.
std::string padded(const std::string& s) { return s + std::string(50 - s.size(), ' '); }

TEST(PickList, WindowBarAndAPick) {
  Picker t;
  t.dir.write("INTERRUP.LST", "");
  t.dir.write("old.bak", "");
  mkdir(t.dir.file("lists").c_str(), 0777);
  clear_screen(t.d.screen, 0x07);
  Screen before = t.d.screen;
  std::string path;
  // The entries are "..", lists/ and INTERRUP.LST, so two steps down reach the file.
  EXPECT_TRUE(t.run({kDown, kDown, kEnter}, &path));
  EXPECT_EQ(path, t.dir.path() + "/INTERRUP.LST");
  const Screen& s = t.script.screens.at(0);
  EXPECT_EQ(s.at(14, 19), (Cell{0xC9, 0x1F}));
  EXPECT_EQ(s.at(25, 70), (Cell{0xBC, 0x1F}));
  EXPECT_EQ(s.text(14, 37, 15), " Select a File ");
  EXPECT_EQ(t.row(0, 1), padded("../"));
  // The bar spans the full inside width, not just the name.
  EXPECT_EQ(s.at(15, 20).attr, 0x71);
  EXPECT_EQ(s.at(15, 69).attr, 0x71);
  EXPECT_EQ(t.row(0, 2), padded("lists/"));
  EXPECT_EQ(s.at(16, 20).attr, 0x1F);
  EXPECT_EQ(t.row(0, 3), padded("INTERRUP.LST"));
  EXPECT_EQ(t.row(0, 4), padded(""));
  EXPECT_EQ(t.script.screens.at(2).at(17, 20).attr, 0x71);
  EXPECT_FALSE(s.cursor_visible());
  EXPECT_EQ(t.d.screen.cells, before.cells);  // the window is gone
}

TEST(PickList, IntoADirectoryAndBackUp) {
  Picker t;
  mkdir(t.dir.file("a").c_str(), 0777);
  mkdir(t.dir.file("b").c_str(), 0777);
  t.dir.write("b/inner.lst", "");
  std::string path;
  // Into b, then ".." puts the bar on b again; into b once more and pick.
  EXPECT_TRUE(t.run({kDown, kDown, kEnter, kEnter, kEnter, kDown, kEnter}, &path));
  // Screen 3 is inside b with the bar on "..", which is why the fourth key, another Enter, leads
  // straight back up.
  EXPECT_EQ(t.row(3, 1), padded("../"));
  EXPECT_EQ(t.row(3, 2), padded("inner.lst"));
  EXPECT_EQ(t.script.screens.at(4).at(17, 20).attr, 0x71);  // row 3: b/
  EXPECT_EQ(t.row(4, 3), padded("b/"));
  EXPECT_EQ(path, t.dir.path() + "/b/inner.lst");
}

TEST(PickList, EscLeavesWithoutAChoice) {
  // End first puts the bar on x.lst, so path would change if leaving counted as a pick.
  for (int key : {int(kEsc), int(kCtrlC)}) {
    Picker t;
    t.dir.write("x.lst", "");
    std::string path = "unchanged";
    EXPECT_FALSE(t.run({kEnd, key}, &path));
    EXPECT_EQ(path, "unchanged");
  }
  // A directory that cannot be read is not entered.
  if (geteuid() != 0) {  // permissions do not hold for root
    Picker t;
    // Mode 0 denies reading to the owner as well, so Enter leaves the parent listing in place.
    mkdir(t.dir.file("locked").c_str(), 0);
    std::string path;
    EXPECT_FALSE(t.run({kDown, kEnter, kEsc}, &path));
    EXPECT_EQ(t.row(2, 1), padded("../"));
    EXPECT_EQ(t.row(2, 2), padded("locked/"));
  }
}

TEST(PickList, MovingThroughALongList) {
  Picker t;
  // The leading zero keeps name order equal to number order; f9 would sort after f10.
  for (int i = 0; i < 25; ++i) t.dir.write("f" + std::string(i < 10 ? "0" : "") + std::to_string(i), "");
  t.dir.write("Q.lst", "");
  t.dir.write(std::string(60, 'w'), "");
  std::string path;
  // Entries: "..", Q.lst, f00 ... f24, w...: 28 in all, ten rows shown.
  t.run({kPgDn, kPgDn, kEnd, kPgUp, kHome, kUp, 'q', 'W', 'f', 'f', kEsc}, &path);
  // Counting entries from 0, PgDn moves the bar from 0 to 10, which is f08, and the view scrolls
  // just far enough to show 1 to 10.
  EXPECT_EQ(t.row(1, 1), padded("Q.lst"));    // PgDn: the bar on f08, in row 10
  EXPECT_EQ(t.row(1, 10), padded("f08"));
  EXPECT_EQ(t.row(2, 10), padded("f18"));
  EXPECT_EQ(t.row(3, 10), std::string(50, 'w'));  // End; the long name is cut at the frame
  EXPECT_EQ(t.script.screens.at(3).at(24, 70).ch, 0xBA);
  // End left the view at entries 18 to 27. Ten back from 27 is 17, f15, one above the view, so it
  // scrolls up by one.
  EXPECT_EQ(t.row(4, 1), padded("f15"));      // PgUp moves the bar, the view follows
  EXPECT_EQ(t.row(5, 1), padded("../"));      // Home
  EXPECT_EQ(t.row(6, 1), padded("../"));      // Up at the top stays
  EXPECT_EQ(t.script.screens.at(7).at(16, 20).attr, 0x71);  // 'q': Q.lst
  EXPECT_EQ(t.script.screens.at(8).at(15, 20).attr, 0x1F);
  EXPECT_EQ(t.row(8, 10), std::string(50, 'w'));            // 'W': the w... file
  // From the last entry the search for f wraps round to f00, and the second f goes on to f01 in
  // row 2.
  EXPECT_EQ(t.row(10, 1), padded("f00"));                   // 'f' twice: f00, f01
  EXPECT_EQ(t.script.screens.at(10).at(16, 20).attr, 0x71);
}

}  // namespace
}  // namespace textmode
