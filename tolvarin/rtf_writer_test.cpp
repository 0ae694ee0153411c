/*
 * Checks the RTF writers byte by byte. The escaping, line-reading and tab expansion tests compare
 * strings in memory, while the others create files through CreateRtf or CreateBodyRtf and compare
 * the text put out or the failure reported. Files are closed before they are read straight from
 * disk, since RtfOut holds text back until a block is full or the file closes.
 */
#include "tolvarin/rtf_writer.h"

#include <gtest/gtest.h>

#include "tolvarin/test_util.h"

using namespace tolvarin;

TEST(EscapeRtf, BracesBackslashesAndHighBytes) {
  // The 33-byte case finds its first brace at bit 0 of the second block, then scans 16 bytes from
  // 17 on and meets the last brace at bit 15.
  const std::pair<std::string, std::string> cases[] = {
      {"Use {braces} and \\ here", "Use \\{braces\\} and \\\\ here"},
      {"\xE1", "\\'E1"},
      {"\x81\xFF\x80", "\\'81\\'FF\\'80"},
      {"tab\tstays", "tab\tstays"},
      {"", ""},
      // Lines scanned in blocks of 16: escapes in a block, in the last
      // (overlapping) one, and after an escape found earlier.
      {"0123456789abcdef{123456789abcdef}", "0123456789abcdef\\{123456789abcdef\\}"},
      {"0123456789abcdefghi\xE1", "0123456789abcdefghi\\'E1"},
      {"a{cdefghijklmnopqrs}", "a\\{cdefghijklmnopqrs\\}"},
      {"abc{efghijklmnopqrstuvwxyz", "abc\\{efghijklmnopqrstuvwxyz"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeRtf(c.first), c.second) << c.first;
}

TEST(ReadRtfLine, EscapesEachLineAndKeepsLongOnes) {
  TestRun r;
  std::string longline(400, 'x');
  // The three lines end with CR LF, a bare LF and the byte 0x1A, which ends the input: tail is not
  // delivered and the fourth read fails. The compiler takes 1A as the whole hex escape because t
  // is no hex digit.
  r.dir.write("in", "a{b\r\n" + longline + "\n\xE1\x1Atail");
  platform::TextInput in;
  ASSERT_EQ(in.open(r.dir.file("in")), 0);
  std::string line;
  ASSERT_TRUE(ReadRtfLine(in, line));
  EXPECT_EQ(line, "a\\{b");
  ASSERT_TRUE(ReadRtfLine(in, line));
  EXPECT_EQ(line, longline);
  ASSERT_TRUE(ReadRtfLine(in, line));
  EXPECT_EQ(line, "\\'E1");
  EXPECT_FALSE(ReadRtfLine(in, line));
}

TEST(WriteJump, TabsExpandToStopsEveryEightColumns) {
  const std::pair<std::string, std::string> cases[] = {
      {"ab\tc", "ab      c"},
      {"\tx", "        x"},
      {"1234567\tx", "1234567 x"},
      {"12345678\tx", "12345678        x"},
      {"a\t\tb", "a               b"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandTabs(c.first), c.second) << c.first;

  TestRun r;
  r.Derive();
  RtfFile f;
  ASSERT_TRUE(CreateRtf(r.st, f, "J.RTF"));
  WriteJump(f, "ab\tc", "id");
  WritePar(f, "text");
  // An empty paragraph still writes its control word and line end.
  WritePar(f, "");
  EXPECT_EQ(r.Written(f), "\\par {\\uldb ab      c}{\\v id}\r\n\\par text\r\n\\par \r\n");
}

TEST(WriteTabStops, SpacingFollowsTheTextSize) {
  // A stop is i x deciPoints x 9356 / 1000, cut to a whole number: 90 gives 842.04 and so 842, and
  // the tenth gives 8420. No stops at all still leave an empty line.
  const struct {
    int deciPoints, n;
    const char* line;
  } cases[] = {
      {90, 10, "\\tx842\\tx1684\\tx2526\\tx3368\\tx4210\\tx5052\\tx5894\\tx6736\\tx7578\\tx8420\r\n"},
      {90, 3, "\\tx842\\tx1684\\tx2526\r\n"},
      {100, 2, "\\tx935\\tx1871\r\n"},
      {32767, 10, nullptr},
      {90, 0, "\r\n"},
  };
  for (const auto& c : cases) {
    TestRun r;
    r.st.set.deciPoints = c.deciPoints;
    r.Derive();
    RtfFile f;
    ASSERT_TRUE(CreateRtf(r.st, f, "T.RTF"));
    WriteTabStops(r.st, f, c.n);
    std::string out = r.Written(f);
    if (c.line) EXPECT_EQ(out, c.line);
    else EXPECT_NE(out.find("\\tx2759112\\tx3065680\r\n"), std::string::npos) << out;  // no 32-bit overflow
  }
}

TEST(CreateRtf, HeadWithDefaultsAndCloseBrace) {
  TestRun r;
  r.Derive();
  RtfFile f;
  ASSERT_TRUE(CreateRtf(r.st, f, "H.RTF"));
  CloseRtf(f);
  EXPECT_EQ(r.dir.read("H.RTF"),
            "{\\rtf1\\pc \\deff1{\\fonttbl{\\f0\\froman Times New Roman;}\r\n"
            "{\\f1\\fmodern Courier New;}}\r\n"
            "{\\colortbl \\red255\\green0\\blue0;\\red0\\green0\\blue0;\r\n"
            "\\red0\\green0\\blue255;\\red255\\green255\\blue255;}\r\n"
            "\\plain\\fs18\\pard\\keep\r\n"
            "}\r\n");
}

TEST(CreateRtf, FailureIsFatalWithTheDesignedMessage) {
  TestRun r;
  // Nothing in the test creates this directory, so the file cannot be opened and CreateRtf returns
  // before it writes the head.
  r.st.set.OutPath = r.dir.path() + "/missing/";
  RtfFile f;
  EXPECT_FALSE(CreateRtf(r.st, f, "INDEX.RTF"));
  EXPECT_EQ(r.st.exit_status, 1);
  EXPECT_EQ(r.st.error, "Error craeting " + r.dir.path() + "/missing/INDEX.RTF");
}

TEST(CreateBodyRtf, NamesCountUpAndJoinTheFileList) {
  TestRun r;
  r.Derive();
  ASSERT_EQ(r.st.hpj.create(r.dir.file("P")), 0);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(CreateBodyRtf(r.st, r.st.body));
    CloseRtf(r.st.body);
  }
  // The project file is read next, so its staged names have to be flushed by the close.
  r.st.hpj.close();
  EXPECT_EQ(r.dir.read("P"), "MERVAK0.RTF\r\nMERVAK1.RTF\r\n");
  EXPECT_TRUE(r.dir.exists("MERVAK1.RTF"));
}

TEST(WriteTopicHeader, FootnotesAndPlainHeading) {
  TestRun r;
  r.Derive();
  RtfFile f;
  ASSERT_TRUE(CreateRtf(r.st, f, "T.RTF"));
  // The first topic has all four footnotes; the second has no title and no browse string, so only
  // # and K stay, the latter with empty text.
  WriteTopicHeader(r.st, f, "Credits", "IdCredit", "m:1", '-');
  WriteTopicHeader(r.st, f, "", "partComp", "", '-');
  EXPECT_EQ(r.Written(f),
            "\\page\\pard\\keepn\\li1060\\fi-1060\r\n"
            "#{\\footnote{#} IdCredit}\r\n"
            "${\\footnote{$} Credits}\r\n"
            "+{\\footnote{+} m:1}\r\n"
            "K{\\footnote{K} Credits}\r\n"
            "{\\f0\\fs28 Credits}\r\n"
            "\\par\\pard\\keep\r\n"
            "\\page\\pard\\keepn\\li1060\\fi-1060\r\n"
            "#{\\footnote{#} partComp}\r\n"
            "K{\\footnote{K} }\r\n"
            "{\\f0\\fs28 }\r\n"
            "\\par\\pard\\keep\r\n");
}
