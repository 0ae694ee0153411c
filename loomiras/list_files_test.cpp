/*
 * Tests the directory lookup, name building, hex reading, volume table and file loading. The table
 * tests put a made-up head straight into the text buffer and set data_end, so they need no files.
 * The loading tests use a Harness with a directory of its own, scripted keys and recorded screens,
 * which lets them check both the load state and whether an error box came up.
 */
#include "loomiras/list_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "loomiras/test_support.h"
#include "tests/support/unprivileged.h"

namespace loomiras {
namespace {

// Lays out the variables as locate_directory() expects them, each closed by a NUL. The NUL is
// added as a one-character string, since appending a "\0" literal would add nothing.
std::string block(const std::vector<std::string>& vars) {
  std::string b;
  for (const auto& v : vars) b += v + std::string(1, '\0');
  return b;
}

// Covers both spellings of the variable, the blanks skipped before the value, and the fallback. An
// empty value does not fall back: the current directory is used only when the name is absent from
// the block.
TEST(LocateDirectory, FromTheVariableOrTheCurrentDirectory) {
  struct Case {
    std::vector<std::string> env;
    std::string cwd, expect;
  } cases[] = {
      {{"PATH=/bin", "LOOMIRAS=/srv/list"}, "/home", "/srv/list/"},
      {{"LOOMIRAS=/srv/list/"}, "/home", "/srv/list/"},        // no second slash
      {{"LOOMIRAS = /srv/list"}, "/home", "/srv/list/"},       // as "SET LOOMIRAS = ..." stores it
      {{"LOOMIRAS=\t ./rel"}, "/home", "./rel/"},              // value may begin with "."
      {{"LOOMIRAS="}, "/home", ""},                            // empty: names relative to "."
      {{"PATH=/bin"}, "/home/me", "/home/me/"},
      {{"XLOOMIRAS=/x"}, "/home", "/x/"},                      // found anywhere in the block
  };
  for (const Case& c : cases) {
    Viewer v;
    v.environment = block(c.env);
    v.current_directory = c.cwd;
    locate_directory(v);
    EXPECT_EQ(v.directory, c.expect) << c.env.back();
    EXPECT_EQ(v.file_name, c.expect + "INTERRUP.SUM");
  }
  // A long directory keeps its full length.
  Viewer v;
  std::string longdir = "/" + std::string(200, 'd');
  v.environment = block({"LOOMIRAS=" + longdir});
  locate_directory(v);
  EXPECT_EQ(v.directory, longdir + "/");
}

// Going from "SUM" to "B" shows that nothing of the longer extension is left behind, and that the
// box row is still padded to its 29 columns.
TEST(BuildName, VolumeLetterReplacesTheWholeExtension) {
  Viewer v;
  v.directory = "/l/";
  build_name(v, "SUM");
  build_name(v, "B");
  EXPECT_EQ(v.file_name, "/l/INTERRUP.B");
  EXPECT_EQ(v.not_found, "        INTERRUP.B           ");
}

// Covers both letter cases, a stop at the first other character, and a third digit that is
// ignored: "ABC" gives AB.
TEST(ReadHex, TwoDigitsAtMost) {
  struct Case {
    const char* text;
    unsigned value;
  } cases[] = {{"21", 0x21}, {"2f", 0x2F}, {"--", 0}, {"4C--", 0x4C}, {"7x", 7}, {"ABC", 0xAB}};
  for (const Case& c : cases)
    EXPECT_EQ(read_hex(c.text, std::string(c.text).size(), 0), c.value) << c.text;
  EXPECT_EQ(read_hex("2", 1, 0), 2u);  // the data end stops it
}

// `expect` holds the counted rows only, so it is empty when `rows` is 0.
struct TableCase {
  std::string head;
  int rows;
  std::vector<VolumeRow> expect;
};

// In the first case B is missing, so reading stops after A although a row for C follows.
TEST(VolumeTable, ReadsRowsFromTheHead) {
  TableCase cases[] = {
      {"INTERRUP.A\tINT 00 - INT 14\r\nINTERRUP.C\tINT 21/00 - INT 21/5F\r\n", 1,
       {{0x00, 0x00, 0x14, 0xFF}}},
      {"INTERRUP.A\tINT 00 - INT 14\r\nINTERRUP.B\tINT 21/00 - INT 21/5F\r\n"
       "INTERRUP.C\tINT 21/60 - INT FF\r\n",
       3,
       {{0x00, 0x00, 0x14, 0xFF}, {0x21, 0x00, 0x21, 0x5F}, {0x21, 0x60, 0xFF, 0xFF}}},
      // No second INT within reach: the start stays, the end keeps its default.
      {"INTERRUP.A  INT 00 and more text follows here\r\n", 1, {{0x00, 0x00, 0x00, 0xFF}}},
      // The first "NT" too far after the name: the table ends before the row.
      {"INTERRUP.A            INT 00 - INT 14\r\n", 0, {}},
      {"no names at all\r\n", 0, {}},
  };
  for (const TableCase& c : cases) {
    Viewer v;
    // The buffer gets its full size and the data end is set by hand, as a load would leave them.
    v.text.assign(kBufferSize, '\0');
    std::copy(c.head.begin(), c.head.end(), v.text.begin());
    v.data_end = c.head.size();
    read_volume_table(v);
    EXPECT_EQ(v.volume_rows, c.rows) << c.head;
    for (size_t i = 0; i < c.expect.size(); ++i) {
      const VolumeRow& r = v.volumes[i];
      EXPECT_EQ(r.start_int, c.expect[i].start_int) << c.head << " row " << i;
      EXPECT_EQ(r.start_func, c.expect[i].start_func) << c.head << " row " << i;
      EXPECT_EQ(r.end_int, c.expect[i].end_int) << c.head << " row " << i;
      EXPECT_EQ(r.end_func, c.expect[i].end_func) << c.head << " row " << i;
    }
    // The row after the last counted one must be untouched. In the first case, storing the row of
    // C there would have left 5F.
    EXPECT_EQ(v.volumes[size_t(c.rows)].end_func, 0xFF);
  }
}

// Row i covers nine interrupts from i * 9, and its end function is i. Z so runs from E1 to E9/19,
// and all 26 rows take 1056 bytes, well inside the part that is searched.
TEST(VolumeTable, RowsForEveryLetterToZ) {
  std::string head = "Interrupt List\r\n";
  for (int i = 0; i < 26; ++i) {
    char from[8], to[8];
    std::snprintf(from, sizeof from, "%02X", i * 9);
    std::snprintf(to, sizeof to, "%02X/%02X", i * 9 + 8, i);
    head += std::string("INTERRUP.") + char('A' + i) + "\tINT " + from + " through INT " + to +
            "  \\\r\n";
  }
  Viewer v;
  put_text(v, head);
  read_volume_table(v);
  EXPECT_EQ(v.volume_rows, 26);
  EXPECT_EQ(v.volumes[25].start_int, 25 * 9);
  EXPECT_EQ(v.volumes[25].end_int, 25 * 9 + 8);
  EXPECT_EQ(v.volumes[25].end_func, 25);
  // Y ends at E0, so E1 is the first interrupt that only Z can hold.
  EXPECT_EQ(choose_volume(v, 0xE1, 0x19), "Z");
  EXPECT_EQ(choose_volume(v, 0x6C, 0x00), "M");
  // One function past the end of Z, at 19, so no row is left to take it.
  EXPECT_EQ(choose_volume(v, 0xE9, 0x1A), "SUM");
}

// The name of B starts at byte 1728. data_end lies beyond it, so it is the search limit and not
// the end of the data that hides it.
TEST(VolumeTable, NamesBeyondTheFirst1670BytesAreNotSeen) {
  Viewer v;
  std::string head = "INTERRUP.A\tINT 00 - INT 14\r\n" + std::string(1700, 'x') +
                     "INTERRUP.B\tINT 15 - INT FF\r\n";
  v.text.assign(kBufferSize, '\0');
  std::copy(head.begin(), head.end(), v.text.begin());
  v.data_end = head.size();
  read_volume_table(v);
  EXPECT_EQ(v.volume_rows, 1);
}

// The pairs sit on both sides of each boundary: 21/5F is the last of B, 21/60 the first of C, and
// 30 lies past the last end.
TEST(ChooseVolume, FirstRowWhoseEndIsNotBelow) {
  Viewer v;
  v.volumes[0] = {0x00, 0x00, 0x14, 0xFF};
  v.volumes[1] = {0x15, 0x00, 0x21, 0x5F};
  v.volumes[2] = {0x21, 0x60, 0x2F, 0xFF};
  struct Case {
    unsigned i, f;
    const char* ext;
  } cases[] = {{0x00, 0x00, "A"}, {0x14, 0xFF, "A"}, {0x15, 0x00, "B"},
               {0x21, 0x5F, "B"}, {0x21, 0x60, "C"}, {0x30, 0x00, "SUM"}};
  for (const Case& c : cases) EXPECT_EQ(choose_volume(v, c.i, c.f), c.ext) << c.i << "/" << c.f;
  Viewer empty;  // every row at its default: only interrupt 00 has a volume
  EXPECT_EQ(choose_volume(empty, 0x00, 0x4C), "A");
  EXPECT_EQ(choose_volume(empty, 0x01, 0x00), "SUM");
}

// The files are loaded in turn into one viewer, so each failure must also clear what the load
// before it left.
TEST(LoadFile, StatesAndMessages) {
  Harness h(false);
  Viewer& v = h.v();
  ASSERT_TRUE(allocate_text_buffer(v));
  locate_directory(v);
  h.dir.write("INTERRUP.A", volume_a());
  h.dir.write("interrup.b", "");              // found without regard to case; empty
  write_sized(h.dir, "INTERRUP.C", kBufferSize - 1);  // 16 MiB less a byte: loads
  write_sized(h.dir, "INTERRUP.D", kBufferSize);      // 16 MiB: the memory box
  ASSERT_EQ(mkdir(h.dir.file("INTERRUP.E").c_str(), 0755), 0);  // a directory, not a file
  // One key for each box expected: D is too big, E is a directory, and SUM was never written.
  h.script.keys = {'1', '2', '3'};

  load_file(v, "A");
  EXPECT_EQ(v.load, LoadState::loaded);
  EXPECT_EQ(v.data_end, volume_a().size());
  EXPECT_EQ(v.loaded_name, h.dir.path() + "/INTERRUP.A");
  // The name differs in case and the file is empty: not loaded, yet without a box, as the screen
  // count below confirms.
  load_file(v, "B");
  EXPECT_EQ(v.load, LoadState::not_loaded);
  load_file(v, "C");
  EXPECT_EQ(v.load, LoadState::loaded);
  EXPECT_EQ(h.script.screens.size(), 0u);  // no box so far
  load_file(v, "D");
  EXPECT_EQ(v.load, LoadState::too_big);
  ASSERT_EQ(h.script.screens.size(), 1u);
  EXPECT_EQ(h.script.screens[0].text(13, 26, 29), kMemoryRow13);
  EXPECT_EQ(h.script.screens[0].text(14, 26, 29), kMemoryRow14);
  load_file(v, "E");
  EXPECT_EQ(v.load, LoadState::not_loaded);
  ASSERT_EQ(h.script.screens.size(), 2u);
  EXPECT_EQ(h.script.screens[1].text(13, 26, 29), "        INTERRUP.E           ");
  load_file(v, "SUM");
  ASSERT_EQ(h.script.screens.size(), 3u);
  EXPECT_EQ(h.script.screens[2].text(13, 26, 29), "        INTERRUP.SUM         ");
  // A was loaded first, and its name must not outlive the later failures.
  EXPECT_EQ(v.loaded_name, "");
}

// Run without privileges because root may open a file whatever its mode bits say, and the load
// would then succeed.
TEST(LoadFile, UnreadableFileShowsNotFound) {
  testing_support::run_unprivileged([] {
    Harness h(false);
    Viewer& v = h.v();
    ASSERT_TRUE(allocate_text_buffer(v));
    locate_directory(v);
    h.dir.write("INTERRUP.SUM", summary());
    ASSERT_EQ(chmod(h.dir.file("INTERRUP.SUM").c_str(), 0), 0);
    load_file(v, "SUM");
    EXPECT_EQ(v.load, LoadState::not_loaded);
    ASSERT_EQ(h.script.screens.size(), 1u);
    EXPECT_EQ(h.script.screens[0].text(14, 26, 29), kNotFoundRow14);
  });
}

// Goes through opening an entry, repeating a search, returning to the menu and using the search
// box, then compares the four files with their original contents.
TEST(LoadFile, NeverWritesTheListFiles) {
  Harness h;
  h.start();
  h.view({kEnd, kEnter, kF3, kEsc, kF2, 'x', kEnter});
  EXPECT_EQ(h.dir.read("INTERRUP.A"), volume_a());
  EXPECT_EQ(h.dir.read("INTERRUP.B"), volume_b());
  EXPECT_EQ(h.dir.read("INTERRUP.C"), volume_c());
  EXPECT_EQ(h.dir.read("INTERRUP.SUM"), summary());
}

}  // namespace
}  // namespace loomiras
