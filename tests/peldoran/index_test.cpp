// The main index, the per-interrupt lists and their pages, and topic numbers
// across 199/200, on generated lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "tests/peldoran/fixture.h"

using namespace peldoran_test;

namespace {

std::string hex4(int k) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", k);
  return buf;
}

// `count` entries of interrupt 21, keys 21 and four hex digits, from 1 up.
std::string one_interrupt(int count) {
  std::string list = "Header\n";
  for (int k = 1; k <= count; ++k)
    list += divider("21" + hex4(k)) + "INT 21 - fn " + std::to_string(k) + "\n\tAX = " + hex4(k) + "h\n";
  return dos(list);
}

std::string link(int n, const std::string& text) { return "\x04" + std::to_string(n) + "\x05" + text + "\x05"; }

const char kFixedIndex[] =
    "!TOPIC 1 Interrupt List\n"
    "!INDEX 200\n"
    "\x04" "2\x05" "Copyright  \x05  and references.\n"
    "\x04" "3\x05HEADER     \x05  Overview of the Interrupt List\n"
    "\x04" "4\x05Mail etc.  \x05  How to get/update INTERRUP.LST\n"
    "\x04" "5\x05GUIDE      \x05  Popup Reference Engine.\n";

std::string tail_from(const std::string& out, const std::string& start) {
  size_t p = out.find(start);
  return p == std::string::npos ? "" : out.substr(p);
}

// Every "!TOPIC n" number of the output, each expected once.
std::set<int> topic_numbers(const std::string& out) {
  std::set<int> numbers;
  for (const std::string& line : lines_starting(out, "!TOPIC ")) {
    int n = std::stoi(line.substr(7));
    EXPECT_TRUE(numbers.insert(n).second) << "topic " << n << " twice";
  }
  return numbers;
}

std::set<int> one_to(int last) {
  std::set<int> s;
  for (int i = 1; i <= last; ++i) s.insert(i);
  return s;
}

}  // namespace

TEST(PeldoranIndex, ListPageBreakAtThe18thEntry) {
  Fixture f;
  f.write("INTERRUP.LST", one_interrupt(18));
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  // Entry 1 is topic 6, the list 7, entries 2 to 17 are 8 to 23, the second
  // list page 24 and entry 18 topic 25.
  std::string index = std::string(kFixedIndex) + link(7, "21") + "  (list)\n" +
                      link(24, "21 0012") + "  (list cont.)\n";
  std::string list = "!TOPIC 7 21 (list)\n!NOINDEX\n" + link(6, "21 0001") + "  - fn 1\n";
  for (int k = 2; k <= 17; ++k) list += link(k + 6, "21 " + hex4(k)) + "  - fn " + std::to_string(k) + "\n";
  list += link(24, "21 0012") + "  (list cont.)\n!TOPIC 24 21 (list cont)\n!NOINDEX\n(continued " +
          link(7, "from") + ")\n" + link(25, "21 0012") + "  - fn 18\n";
  EXPECT_EQ(tail_from(r.out, "!TOPIC 1 Interrupt List"), dos(index + list));
  EXPECT_NE(r.out.find(dos("\tAX = 0011h\n").substr(1) + dos(link(25, "INT 21") + " (continued)\n!TOPIC 25 210012\n")),
            std::string::npos);
  EXPECT_EQ(topic_numbers(r.out), one_to(25));
}

TEST(PeldoranIndex, The49thListPageSplitsTheInterruptInTheMainIndex) {
  Fixture f;
  f.write("INTERRUP.LST", one_interrupt(770));
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  // Topics up to entry 769: 5 fixed, 769 entries, the list and pages 2 to 48
  // (822); the 48 pending lines then open index page 823.
  const std::string warning =
      "INT 21 has more than 48 subtopics and therefore more than one entry\nin the main index (topic 823).\n";
  ASSERT_NE(r.err.find(warning), std::string::npos);
  EXPECT_EQ(r.err.find(warning), r.err.rfind(warning));

  std::string index = std::string(kFixedIndex) + link(823, "INT 21") + " (index continued)\n" +
                      "!TOPIC 823 INT 21 (cont)\n!INDEX 201\n(continued " + link(1, "from") + ")\n" +
                      link(7, "21") + "  (list)\n";
  // Page p (from 2) starts at entry 16p - 14; its topic number follows the
  // entry before it.
  for (int p = 2; p <= 48; ++p) {
    int first = 16 * p - 14;
    int topic = first + 5 + (p - 2) + 1;
    index += link(topic, "21 " + hex4(first)) + "  (list cont.)\n";
  }
  index += link(826, "INT 21") + " (index continued)\n!TOPIC 826 INT 21 (cont)\n!INDEX 202\n(continued " +
           link(823, "from") + ")\n" + link(824, "21 0302") + "  (list cont.)\n";
  std::string out_index = tail_from(r.out, "!TOPIC 1 Interrupt List");
  EXPECT_EQ(out_index.substr(0, out_index.find("!TOPIC 7 21 (list)")), dos(index));
  EXPECT_EQ(topic_numbers(r.out), one_to(826));
}

TEST(PeldoranIndex, IndexPagesOf18Lines) {
  // 40 entries of alternating interrupts: every entry a line of its own.
  std::string list = "Header\n";
  for (int k = 0; k < 40; ++k) {
    std::string n = k % 2 ? "22" : "21";
    list += divider(n) + "INT " + n + " - entry " + std::to_string(k) + "\n";
  }
  Fixture f;
  f.write("INTERRUP.LST", dos(list));
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  std::string index = tail_from(r.out, "!TOPIC 1 Interrupt List");
  // Four fixed lines and those of entries 0 to 12 make 17; with one more
  // the page would reach 18, so entry 13's line starts page 2, after the
  // link back that counts as that page's first line.
  std::vector<std::string> breaks = lines_starting(index, "!TOPIC ");
  ASSERT_EQ(breaks.size(), 3u);
  EXPECT_EQ(breaks[1], "!TOPIC 20 INT 22 (cont)");
  EXPECT_EQ(breaks[2], "!TOPIC 37 INT 22 (cont)");
  EXPECT_NE(index.find(dos(link(18, "21") + "  - entry 12\n" + link(20, "INT 22") +
                           " (index continued)\n!TOPIC 20 INT 22 (cont)\n!INDEX 201\n(continued " +
                           link(1, "from") + ")\n" + link(19, "22") + "  - entry 13\n")),
            std::string::npos);
  EXPECT_EQ(topic_numbers(r.out), one_to(47));
}

TEST(PeldoranIndex, NumbersPast199WithAndWithoutAFilterFile) {
  // Two long entries first, continued in the high range while the numbers
  // are low; then enough entries to pass 199.
  std::string list = "Header\n";
  for (int k = 0; k < 2; ++k) {
    list += divider("10" + hex4(k)) + "INT 10 - long " + std::to_string(k) + "\n";
    for (int i = 0; i < 30; ++i) list += "a text line of twenty\n";
  }
  for (int k = 0; k < 220; ++k) {
    std::string n = k % 2 ? "22" : "21";
    list += divider(n) + "INT " + n + " - entry " + std::to_string(k) + "\n";
  }
  for (bool filter : {false, true}) {
    Fixture f;
    f.write("INTERRUP.LST", dos(list));
    f.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 10\r\nM 400\r\n=\r\n");
    f.write("my.flt", "x\r\n");
    RunResult r = f.run(filter ? "-fmy.flt" : "-nofilter");
    ASSERT_EQ(r.status, 0) << filter;
    std::set<int> numbers = topic_numbers(r.out);
    EXPECT_EQ(numbers, one_to(*numbers.rbegin())) << filter;
    EXPECT_GT(*numbers.rbegin(), 240) << filter;
    int first_high = filter ? 201 : 200;
    EXPECT_NE(r.out.find(dos(link(first_high, "(text continues)") + "\n!TOPIC " +
                             std::to_string(first_high) + " 100000\n!NOINDEX\n" +
                             link(6, "(text continued from)") + "\n")),
              std::string::npos)
        << filter;
    EXPECT_EQ(r.out.find("!TOPIC 200 ") == r.out.find("!TOPIC 200 Filter File"), filter) << filter;
  }
}
