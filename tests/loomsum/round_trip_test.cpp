// loomsum and the viewer together: every line loomsum writes, opened with
// Enter in the viewer (through its screen model), shows the entry it was
// made from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loomiras/list_view.h"
#include "loomiras/test_support.h"

namespace loomiras {
namespace {

std::string padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

void run_loomsum(const testing_support::TempDir& dir) {
  auto r = testing_support::run_in(dir.path(), std::string("'") + LOOMSUM_PROGRAM + "'");
  ASSERT_EQ(r.status, 0) << r.err;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

struct Entry {
  char volume;
  std::string divider, title;
};

// Two volumes whose table puts the end of A past A's last entry; one- and
// two-flag titles, AH-only and AL-only dividers, a "!" section, dividers
// of other lengths, and a title repeated under another divider.
std::vector<Entry> write_fixture(const testing_support::TempDir& dir) {
  std::vector<Entry> entries = {
      {'A', divider('C', "00"), "INT 00 - CPU - DIVIDE ERROR"},
      {'A', divider('V', "1000"), "INT 10 - VIDEO - SET VIDEO MODE"},
      {'A', divider('V', "10--05", 40), "INT 10 - VIDEO - AL ONLY"},
      {'A', divider('D', "2130", 16), "INT 21 - DOS 2+ - GET DOS VERSION"},
      {'A', divider('D', "2139", 55), "INT 21 U - DOS 2+ - MKDIR"},
      {'B', divider('D', "2140", 50), "INT 21 UR - DOS 2+ - WRITE"},
      {'B', divider('O', "2F1600"), "INT 2F U - MULTIPLEX - INSTALLATION CHECK"},
      {'B', divider('M', "3300"), "INT 33 - MOUSE - RESET DRIVER"},
      {'B', divider('M', "3301"), "INT 33 - MOUSE - RESET DRIVER"},
      {'B', divider('-', "FF"), "INT FF - reserved - " + std::string(90, 'x')},
  };
  std::vector<std::string> a = {"Interrupt List, test", "\tINTERRUP.A\tINT 00 through INT 21/FF  \\",
                                "\tINTERRUP.B\tINT 21/40 through INT FF  /",
                                "--------!---FLAGS---------------------------",
                                "INT 00 - looks like a title but opens a section",
                                "U - undocumented"};
  std::vector<std::string> b = {"Interrupt List, test, volume B", ""};
  for (const Entry& e : entries) {
    std::vector<std::string>& v = e.volume == 'A' ? a : b;
    v.push_back(e.divider);
    v.push_back(e.title);
    v.push_back("\tAH = whatever");
    v.push_back("SeeAlso: INT 21/AH=30h");
  }
  dir.write("INTERRUP.A", crlf(a));
  dir.write("INTERRUP.B", crlf(b));
  return entries;
}

TEST(RoundTrip, EveryLineOpensItsEntry) {
  Harness h(false);
  std::vector<Entry> entries = write_fixture(h.dir);
  run_loomsum(h.dir);
  std::vector<std::string> sum = lines_of(h.dir.read("INTERRUP.SUM"));
  ASSERT_EQ(sum.size(), 5 + entries.size());
  h.start();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    h.view(std::vector<int>{kHome} + std::vector<int>(5 + i, kDown) + std::vector<int>{kEnter});
    std::string where = sum[5 + i];
    ASSERT_FALSE(h.v().menu_mode) << where;
    EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP." + e.volume) << where;
    EXPECT_EQ(h.row(h.v().highlight), padded(e.title.substr(0, 80))) << where;
    EXPECT_EQ(h.row(h.v().highlight - 1), padded(e.divider)) << where;
    h.view({kEsc});
  }
  // F3 on the repeated title shows the other entry with it.
  h.view(std::vector<int>{kHome} + std::vector<int>(5 + 8, kDown) + std::vector<int>{kEnter, kF3});
  EXPECT_EQ(h.row(h.v().highlight - 1), padded(entries[7].divider));
  h.view({kF3});
  EXPECT_EQ(h.row(h.v().highlight - 1), padded(entries[8].divider));
}

// The same over the 18 volumes of a final release.
TEST(RoundTrip, EighteenVolumes) {
  Harness h(false);
  write_release(h.dir);
  run_loomsum(h.dir);
  std::vector<std::string> sum = lines_of(h.dir.read("INTERRUP.SUM"));
  ASSERT_EQ(sum.size(), 5u + 3 * kReleaseVolumes);
  EXPECT_EQ(sum[1], "Volumes INTERRUP.A to INTERRUP.R, summed up by loomsum");
  h.start();
  for (int k = 0; k < kReleaseVolumes; ++k) {
    for (int ah = 0; ah < 3; ++ah) {
      h.view(std::vector<int>{kHome} + std::vector<int>(size_t(release_line(k, ah) - 1), kDown) +
             std::vector<int>{kEnter});
      EXPECT_EQ(h.v().loaded_name, h.dir.path() + "/INTERRUP." + char('A' + k));
      EXPECT_EQ(h.row(h.v().highlight), padded(release_title(k, ah)));
      h.view({kEsc});
    }
  }
}

// The sample list: every entry but the one whose title has a tab after
// its number, which no summary line can rebuild.
TEST(RoundTrip, SampleList) {
  Harness h(false);
  std::string list = testing_support::source_dir() + "/examples/list/";
  for (const char* name : {"INTERRUP.A", "INTERRUP.B"})
    h.dir.write(name, testing_support::TempDir::read_file(list + name));
  run_loomsum(h.dir);
  std::vector<std::string> sum = lines_of(h.dir.read("INTERRUP.SUM"));
  h.start();
  std::vector<std::string> not_found;
  for (size_t i = 5; i < sum.size(); ++i) {
    h.view(std::vector<int>{kHome} + std::vector<int>(i, kDown) + std::vector<int>{kEnter});
    const std::string found = h.row(h.v().highlight);
    const std::string above = h.v().highlight > 1 ? h.row(h.v().highlight - 1) : "";
    bool ok = h.v().line > 1 &&
              found.compare(0, size_t(h.v().pattern_length), h.v().search_text, 0,
                            size_t(h.v().pattern_length)) == 0 &&
              above.compare(0, 8, "--------") == 0 && above.substr(10, 6) == h.v().divider_key;
    if (!ok) not_found.push_back(sum[i]);
    h.view({kEsc});
  }
  EXPECT_EQ(not_found, std::vector<std::string>{
                           "U2F AE 00 MULTIPLEX - SHELL - INSTALLABLE COMMAND INSTALLATION CHECK"});
}

}  // namespace
}  // namespace loomiras
