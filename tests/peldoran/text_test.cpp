// Entry text as written: commands defused, tabs expanded, long entries
// continued in further topics, and odd title and divider lines.
#include <gtest/gtest.h>

#include "tests/peldoran/fixture.h"

using namespace peldoran_test;

namespace {
std::string link(int n, const std::string& text) { return "\x04" + std::to_string(n) + "\x05" + text + "\x05"; }

std::string entries_part(const std::string& out) {
  size_t start = out.find("!TOPIC 6 ");
  size_t end = out.find("!TOPIC 1 Interrupt List");
  return start == std::string::npos ? "" : out.substr(start, end - start);
}
}  // namespace

TEST(PeldoranText, CommandsAndCommentsDefusedTabsExpanded) {
  Fixture f;
  f.write("INTERRUP.LST", dos("Header\n!header line\n" + divider("21") +
                              "INT 21 - DOS\n!TOPIC 9 fake\n;comment\n\tAH = 01h\n!\tAL\n;\t;\nx\ty\n"));
  f.write("interrup.1st", dos("!plain include\n\tmail\n"));
  f.write("peldoran.gui", dos("!NOINDEX\n;kept\n\tsource\n"));
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(dos("(See also \x04" "4\x05INTERRUP.1ST\x05)\nHeader\n !header line\n")),
            std::string::npos);
  EXPECT_NE(r.out.find(dos("!INDEX 3\n !plain include\n        mail\n!NOWRAP\n")), std::string::npos);
  EXPECT_NE(r.out.find(dos("!INDEX 4\n!NOINDEX\n;kept\n\tsource\n!NOWRAP\n")), std::string::npos);
  EXPECT_EQ(entries_part(r.out), dos("!TOPIC 6 21\n!NOINDEX\nINT 21 - DOS\n !TOPIC 9 fake\n ;comment\n"
                                     "        AH = 01h\n !      AL\n ;      ;\nx       y\n"));
}

TEST(PeldoranText, LongEntryContinuedAcrossTopics) {
  Fixture f;
  f.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 10\r\nM 200\r\n=\r\n");
  std::string body;
  for (int i = 0; i < 20; ++i) body += "line " + std::to_string(i + 10) + " of the text\n";  // 21 bytes
  f.write("INTERRUP.LST", dos("Header\n" + divider("2101") + "INT 21 - DOS - LONG\n" + body +
                              divider("2102") + "INT 21 - DOS - NEXT\n"));
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  // Topic 6 starts with its head (28 bytes) and title line (21): more than
  // 200 bytes are written after 8 text lines; each continuation repeats
  // the name and links back to the first part while the numbers are low.
  std::string expected = "!TOPIC 6 2101\n!NOINDEX\nINT 21 - DOS - LONG\n";
  auto part = [&](int from, int to) {
    for (int i = from; i < to; ++i) expected += "line " + std::to_string(i + 10) + " of the text\n";
  };
  part(0, 8);
  expected += link(200, "(text continues)") + "\n!TOPIC 200 2101\n!NOINDEX\n" + link(6, "(text continued from)") + "\n";
  part(8, 18);
  expected += link(201, "(text continues)") + "\n!TOPIC 201 2101\n!NOINDEX\n" + link(6, "(text continued from)") + "\n";
  part(18, 20);
  expected += link(8, "INT 21") + " (continued)\n!TOPIC 8 2102\n!NOINDEX\nINT 21 - DOS - NEXT\n";
  EXPECT_EQ(entries_part(r.out), dos(expected));
  // The list leads to the first part.
  EXPECT_NE(r.out.find(dos("!TOPIC 7 21 (list)\n!NOINDEX\n" + link(6, "21 01") + "  - DOS - LONG\n")),
            std::string::npos);
}

TEST(PeldoranText, TopicCommandInAnIncludeFileStartsANewPartForTheSizeLimit) {
  std::string chunk;
  for (int i = 0; i < 5; ++i) chunk += "guide text line\n";  // 17 bytes each
  for (bool with_topics : {false, true}) {
    Fixture f;
    f.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 10\r\nM 120\r\n=\r\n");
    f.write("INTERRUP.LST", "Header\r\n");
    std::string sep = with_topics ? "!topic 150 more\n" : "";
    f.write("peldoran.gui", dos(chunk + sep + chunk + sep + chunk));
    RunResult r = f.run("-nofilter");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("(text continues)") == std::string::npos, with_topics);
  }
}

TEST(PeldoranText, TitleLinesWithoutDashOrLongerThanAPiece) {
  Fixture f;
  std::string long_title = "INT 21 - " + std::string(150, 'x');
  f.write("INTERRUP.LST", dos("Header\n" + divider("2101") + "INT 21 no dash\n" + divider("2102") +
                              long_title + "\nbody\n" + divider("22") + "INT 22 - next\n"));
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  // The rest of a long title line arrives as text: the line is whole.
  EXPECT_NE(r.out.find(dos("!TOPIC 8 2102\n!NOINDEX\n" + long_title + "\nbody\n")), std::string::npos);
  // Its index line ends with a line end of its own.
  std::string description = long_title.substr(7, 127 - 7);
  EXPECT_NE(r.out.find(dos("!TOPIC 7 21 (list)\n!NOINDEX\n" + link(6, "21 01") +
                           "  (description not found)\n" + link(8, "21 02") + "  " + description + "\n")),
            std::string::npos);
}

TEST(PeldoranText, DividerWithoutInfoTakesTheTitleNumber) {
  Fixture f;
  f.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 10\r\nC\r\n=\r\n");
  f.write("INTERRUP.LST", dos("Header\n--------------\nINT 2A - no key\n--------D\nINT 2B - short\n" +
                              divider("2C", 'N') + "INT 2C - with category\n"));
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("Missing divider line info in topic 5:\nINT 2A - no key\n"), std::string::npos);
  EXPECT_NE(r.err.find("Missing divider line info in topic 6:\nINT 2B - short\n"), std::string::npos);
  EXPECT_NE(r.out.find(dos("!TOPIC 6 2A\n!NOINDEX\nINT 2A - no key\n!TOPIC 7 2B\n")), std::string::npos);
  EXPECT_NE(r.out.find(dos("!TOPIC 8 2C_N\n")), std::string::npos);
  EXPECT_NE(r.out.find(dos(link(6, "2A") + "  - no key\n" + link(7, "2B") + "  - short\n" +
                           link(8, "2C  N") + "  - with category\n")),
            std::string::npos);
}

TEST(PeldoranText, SectionDividerAndLoneDividerAreText) {
  Fixture f;
  f.write("INTERRUP.LST", dos("Header\n--------!---FLAGS-----\nF - flag\n" + divider("21") +
                              "INT 21 - DOS\ntext\n" + divider("22") + "not a title\nINT 22 - alone\n"));
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(dos("Header\n--------!---FLAGS-----\nF - flag\n!TOPIC 4 INTERRUP.1ST")),
            std::string::npos);
  EXPECT_EQ(entries_part(r.out),
            dos("!TOPIC 6 21\n!NOINDEX\nINT 21 - DOS\ntext\n" + divider("22") + "not a title\nINT 22 - alone\n"));
}

TEST(PeldoranText, SameOutputForDosAndUnixLineEnds) {
  // Stretches of plain lines are copied at once from DOS text; the result
  // must be what line-by-line writing gives, continuations included.
  std::string list = "Header\n";
  for (int e = 0; e < 30; ++e) {
    list += divider("21" + std::to_string(10 + e)) + "INT 21 - entry " + std::to_string(e) + "\n";
    for (int i = 0; i < 25; ++i) {
      switch ((e + i) % 6) {
        case 0: list += "\tAH = " + std::to_string(i) + "h\n"; break;
        case 1: list += "!bang " + std::to_string(i) + "\n"; break;
        case 2: list += std::string(130 + i, 'L') + "\n"; break;
        default: list += "plain line " + std::to_string(i) + " of entry " + std::to_string(e) + "\n";
      }
    }
  }
  std::string outputs[2];
  for (int dos_ends = 0; dos_ends < 2; ++dos_ends) {
    Fixture f;
    f.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 10\r\nM 300\r\n=\r\n");
    f.write("INTERRUP.LST", dos_ends ? dos(list) : list);
    RunResult r = f.run("-nofilter");
    ASSERT_EQ(r.status, 0);
    outputs[dos_ends] = r.out;
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_GT(lines_starting(outputs[1], "\x04").size(), 100u);
  EXPECT_NE(outputs[1].find(dos(" !bang 1\n")), std::string::npos);
}

TEST(PeldoranText, BinaryGarbageIsConvertedWithoutHarm) {
  // Random bytes with dividers, title lines, tabs and stray CRs among them.
  std::string list;
  uint32_t x = 12345;
  const char* bits[] = {"--------", "INT ", "\t", "\r", "\n", "!", ";", "-", "\r\n", "--------D-21"};
  for (int i = 0; i < 60000; ++i) {
    x = x * 1103515245u + 12345u;
    unsigned r = (x >> 16) & 0xFF;
    if (r == 0x1A) continue;  // would end the list
    if (r < 40) list += bits[r % 10];
    else list += char(r);
  }
  for (const char* args : {"-nofilter", "-fINTERRUP.LST"}) {
    Fixture f;
    f.write("INTERRUP.LST", list);
    f.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 10\r\nC\r\nM 500\r\n=\r\n");
    RunResult r = f.run(args);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_NE(r.out.find("!TOPIC 1 Interrupt List"), std::string::npos) << args;
  }
}

TEST(PeldoranText, TextWithoutAFinalLineEndKeepsTheNextCommandOnItsOwnLine) {
  // A file that ends without a line end, or a piece of a long line that
  // runs into a divider, must not swallow the command or head after it.
  Fixture f;
  f.write("interrup.1st", "Mail");
  f.write("peldoran.gui", "Guide");
  const std::string long_text(127, 'x');
  f.write("INTERRUP.LST", dos("Header\n" + divider("21") + "INT 21 - DOS\n" + long_text + divider("22") +
                              "INT 22 - next\n") + "last line");
  RunResult r = f.run("-nofilter");
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.out.find(dos("!INDEX 3\nMail\n!NOWRAP\n")), std::string::npos);
  EXPECT_NE(r.out.find(dos("!INDEX 4\nGuide\n!NOWRAP\n")), std::string::npos);
  EXPECT_NE(r.out.find(dos("INT 21 - DOS\n" + long_text + "\n!TOPIC 7 22\n")), std::string::npos);
  EXPECT_NE(r.out.find(dos("INT 22 - next\nlast line\n!TOPIC 1 Interrupt List\n")), std::string::npos);
}

TEST(PeldoranText, LongFilterFileContinuedAsTheFilterFileTopic) {
  // Topic 200 lies outside the numbering: its continuations still carry
  // its name and lead back to it, not to the topic begun before it.
  Fixture f;
  f.write("peldoran.cfg", "PELDORANE CONFIG\r\n1 10\r\nM 100\r\n=\r\n");
  f.write("INTERRUP.LST", kSmallList);
  std::string filter;
  for (int i = 0; i < 8; ++i) filter += "filter line " + std::to_string(i) + "\n";  // 15 bytes
  f.write("my.flt", dos(filter));
  RunResult r = f.run("-fmy.flt");
  ASSERT_EQ(r.status, 0);
  // "!TOPIC 200 Filter File", the re2 text and !NOWRAP make 47 bytes; more
  // than 100 have been written after four filter lines.
  EXPECT_NE(r.out.find(dos("\x01" "filter line 0\nfilter line 1\nfilter line 2\nfilter line 3\n" +
                           link(201, "(text continues)") + "\n!TOPIC 201 Filter File\n!NOINDEX\n" +
                           link(200, "(text continued from)") + "\nfilter line 4\n")),
            std::string::npos);
  EXPECT_EQ(r.out.find("Copyright etc.", r.out.find("!TOPIC 200")), std::string::npos);
}
