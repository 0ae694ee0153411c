/*
 * Table-driven checks of the line formatter, of the section and topic command recognisers from
 * include_file.h, and of the run formatter. The run formatter has no table of its own: a generated
 * run goes through it in one call and must give the bytes that text_line_bytes gives line by line,
 * so an error common to both shows only in the first test.
 */
#include "peldoran/text_line.h"

#include <gtest/gtest.h>

#include "peldoran/include_file.h"

using peldoran::text_line_bytes;

TEST(TextLine, CommandsDefusedAndTabsExpanded) {
  // Tab stops count columns of the written line, the added blank included. In "!\tx" the blank and
  // "!" fill columns 0 and 1, so the tab becomes 6 blanks and x lands in column 8.
  struct Case {
    const char* line;
    const char* written;
  } cases[] = {
      {"plain\n", "plain\r\n"},
      {"\tAH = 01h\n", "        AH = 01h\r\n"},
      {"!\tx\n", " !      x\r\n"},
      {";\tx\n", " ;      x\r\n"},
      {"!TOPIC 5 fake\n", " !TOPIC 5 fake\r\n"},
      {";comment\n", " ;comment\r\n"},
      {" !not first\n", " !not first\r\n"},
      {"ab\tc\td\n", "ab      c       d\r\n"},
      {"1234567\t8\n", "1234567 8\r\n"},
      {"12345678\t9\n", "12345678        9\r\n"},
      {"\xB3\t\xDA\n", "\xB3       \xDA\r\n"},
      {"piece without end", "piece without end"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string out;
    text_line_bytes(c.line, out);
    EXPECT_EQ(out, c.written) << c.line;
  }
}

TEST(IncludeFile, SectionLinesAndTopicCommands) {
  struct Case {
    const char* line;
    bool section;
    int number;
  } sections[] = {
      {"!!1\n", true, 1}, {"!!0\n", true, 0}, {"!! 12\n", true, 12}, {"!!-1\n", true, 0xFFFF},
      {"!!\n", false, 0}, {"!!x\n", false, 0}, {"!1\n", false, 0},  {" !!1\n", false, 0},
  };
  for (const Case& c : sections) {
    // A number no row expects. It is compared only for section lines, where "!!-1" must come back
    // as 0xFFFF.
    int n = -7;
    EXPECT_EQ(peldoran::section_line(c.line, &n), c.section) << c.line;
    if (c.section) {
      EXPECT_EQ(n, c.number) << c.line;
    }
  }
  for (const char* yes : {"!TOPIC 7 x\n", "!topic 7\n", "! Topic\n", "!TOPIC"})
    EXPECT_TRUE(peldoran::is_topic_command(yes)) << yes;
  for (const char* no : {"!TOPICS 7\n", "!NOINDEX\n", "TOPIC 7\n", " !TOPIC 7\n", "!\n"})
    EXPECT_FALSE(peldoran::is_topic_command(no)) << no;
}

// The run formatter must write what the line formatter writes line by line,
// wherever tabs and line ends fall against its 16- or 32-byte blocks.
TEST(TextLine, RunFormattedAsLineByLine) {
  std::string run;
  // Body lengths run 0, 3, 6 up to 117, with tabs from column i % 7 on, every 3 to 7 bytes, so
  // they drift across the block edges.
  for (int i = 0; i < 40; ++i) {
    std::string body(size_t(i * 3 % 126), 'x');
    for (size_t t = size_t(i) % 7; t < body.size(); t += size_t(i % 5 + 3)) body[t] = '\t';
    if (i % 4 == 1) body.insert(0, i % 8 == 1 ? "!" : ";");
    run += body.substr(0, 126) + "\r\n";
  }
  std::string expected;
  for (size_t at = 0; at < run.size();) {
    size_t nl = run.find('\n', at);
    // Cuts the line before its CR and gives it a bare LF, the form text_line_bytes takes.
    text_line_bytes(run.substr(at, nl - 1 - at) + "\n", expected);
    at = nl + 1;
  }
  // Nine times the run is enough even if every byte were a tab, so the formatter can't stop early
  // for want of room.
  std::string out(run.size() * 9 + peldoran::kRunLineRoom, '\0');
  const std::string padded = run + std::string(peldoran::kRunReadPast, 'x');  // the bytes a buffer has past a run
  peldoran::RunFormatted f =
      peldoran::format_text_run(std::string_view(padded).substr(0, run.size()), &out[0], out.size(), out.size());
  EXPECT_EQ(f.read, run.size());
  EXPECT_EQ(out.substr(0, f.written), expected);

  // It stops before the first line that would begin past the limit.
  const std::string three = std::string("ab\r\ncd\r\nef\r\n") + std::string(peldoran::kRunReadPast, 'x');
  // With a limit of 4, "cd" begins at byte 4, which is not past it, and is taken. "ef" would begin
  // at byte 8 and is left.
  f = peldoran::format_text_run(std::string_view(three).substr(0, 12), &out[0], out.size(), 4);
  EXPECT_EQ(f.read, 8u);
  EXPECT_EQ(out.substr(0, f.written), "ab\r\ncd\r\n");
}
