/*
 * Checks the conversion of list lines, from single parsing and markup rules up to whole volumes.
 * The rule tests call one function on literal strings; the volume tests write small input files to
 * a TestRun's directory, convert them and look at the produced RTF, the console text and the
 * counters left in the state. A fresh TestRun per scenario keeps tables, counts and aliases apart,
 * and OpenAll comes before a conversion.
 */
#include "tolvarin/entries.h"

#include <gtest/gtest.h>

#include "tolvarin/test_util.h"

using namespace tolvarin;

namespace {

// Converts one volume "interrup.a" with `text` after its two title lines;
// returns the body file after its RTF head.
std::string Convert(TestRun& r, const std::string& text, VolumeResult expected = VolumeResult::kConverted) {
  r.dir.write("INTERRUP.A", "title one\r\ntitle two\r\n" + text);
  EXPECT_EQ(ConvertVolume(r.st, "interrup.a"), expected);
  // Closed so that the contents can be read back, after a failed conversion too. MERVAK0.RTF
  // belongs to the first volume, so this helper fits one call per TestRun.
  r.st.body.out.close();
  std::string body = r.dir.read("MERVAK0.RTF");
  size_t head = body.find("\\pard\\keep\r\n");
  return head == std::string::npos ? body : body.substr(head + 12);
}

// Gives flag U and category D a text and leaves flag x without one. The two "!" sections also
// raise topic_counter to 2, past the value that selects the title page kind.
const char* const kDefinitions =
    "--------!---FLAGS---------------------------------\r\n"
    "\tU - undocumented function, u - partially documented function\r\n"
    "--------!---CATEGORIES----------------------------\r\n"
    "\tD - DOS kernel, V - video\r\n";

}  // namespace

TEST(ParseDefinitions, KeysTextsAndInvalidKeys) {
  CharTable t;
  ParseDefinitions("\tA - applications, a - access software (screen readers, etc),", t);
  EXPECT_EQ(t.Get('A'), "applications");
  EXPECT_EQ(t.Get('a'), "access software (screen readers, etc)");
  ParseDefinitions("x - one - two, ab - no key, B - bee,  \t", t);
  EXPECT_EQ(t.Get('x'), "o");  // the word before the next " - " is taken for its key
  EXPECT_EQ(t.Get('b'), "");
  EXPECT_EQ(t.Get('B'), "bee");
  // Nothing may be stored under a blank or under C: the first definition has no key, and "C -no"
  // lacks the blank after its dash.
  ParseDefinitions(" - nothing before, \x7F - del, C -no", t);
  EXPECT_EQ(t.Get('C'), "");
  ParseDefinitions("A - replaced", t);
  EXPECT_EQ(t.Get('A'), "replaced");
  EXPECT_EQ(t.Get(' '), "");
}

TEST(ParseOverview, OnlyIntLinesWithAHexNumber) {
  std::array<std::string, 256> titles;
  ParseOverview("INT 21 - DOS FUNCTION CALLS", titles);
  ParseOverview("INT 2f - MULTIPLEX", titles);
  ParseOverview("INT 4G - bad", titles);
  // Column 7 is a dash here, and in the next line the leading blank spoils the "INT " prefix, so
  // neither is stored.
  ParseOverview("INT 33-MOUSE", titles);
  ParseOverview(" INT 10 - no", titles);
  EXPECT_EQ(titles[0x21], "INT 21 - DOS FUNCTION CALLS");
  EXPECT_EQ(titles[0x2F], "INT 2f - MULTIPLEX");
  EXPECT_EQ(titles[0x33], "");
  EXPECT_EQ(titles[0x10], "");
}

TEST(BodyLineRules, KeywordsCaptionsAndReferences) {
  // Rank beats position: in "Return: Notes: Note:" the keyword that stands first in the rule list
  // is marked. "(Table 01x3)" still keeps #0124 unlinked because its ")" is in the expected
  // column; without the ")" the line is no caption and gets its link. "#01234" has a digit too
  // many, "#012" one too few.
  const std::pair<std::string, std::string> cases[] = {
      {"SeeAlso: #0123,#0124", "{\\b SeeAlso:} {\\uldb #0123}{\\v t0123},{\\uldb #0124}{\\v t0124}"},
      {"Notes: see Desc: here", "Notes: see {\\b Desc:} here"},
      {"Return: Notes: Note:", "Return: {\\b Notes:} Note:"},
      {"x #01234 and #012", "x #01234 and #012"},
      {"#0123", "{\\uldb #0123}{\\v t0123}"},
      {"at the end #9999", "at the end {\\uldb #9999}{\\v t9999}"},
      {"#0001#0002", "{\\uldb #0001}{\\v t0001}{\\uldb #0002}{\\v t0002}"},
      {"(Table 01x3) and #0124", "(Table 01x3) and #0124"},
      {"(Table 0123) see #0124", "(Table 0123) see #0124"},
      {"(Table 0123 see #0124", "(Table 0123 see {\\uldb #0124}{\\v t0124}"},
      {"no rule here", "no rule here"},
  };
  for (const auto& c : cases) {
    TestRun r;
    r.st.topic_id = "21_5";
    std::string line = c.first;
    ApplyBodyLineRules(r.st, line);
    EXPECT_EQ(line, c.second) << c.first;
    EXPECT_TRUE(r.st.continuation.empty());
  }
  TestRun r;
  r.st.topic_id = "21_5";
  std::string line = "(Table 0123)";
  ApplyBodyLineRules(r.st, line);
  line = "(Table 01x3)";
  ApplyBodyLineRules(r.st, line);
  EXPECT_EQ(r.st.TableAliasList, std::vector<std::string>{"t0123=21_5"});
}

TEST(BodyLineRules, LongLinesContinueWithoutLosingText) {
  TestRun r;
  std::string head(30, 'a');
  // The "#" stands in column 32, and with 18 characters of markup the text from there on is 173
  // long, over the limit of 150.
  std::string line = head + " #1234" + std::string(150, 'b');
  ApplyBodyLineRules(r.st, line);
  EXPECT_EQ(line, head.substr(0, 29) + "a");  // the blank before the reference is dropped
  ASSERT_EQ(r.st.continuation.size(), 1u);
  EXPECT_EQ(r.st.continuation[0], "{\\uldb #1234}{\\v t1234}" + std::string(150, 'b'));

  // A second split: both pieces stay, in text order.
  TestRun t;
  // #2222 is split off first, as the rule works from the right. The text from #1111 on is then 145
  // characters long before marking and 163 after, so it splits too: the limit applies to the
  // marked text.
  std::string second = head + " #1111" + std::string(140, 'c') + " #2222" + std::string(150, 'd');
  ApplyBodyLineRules(t.st, second);
  EXPECT_EQ(second, head);
  ASSERT_EQ(t.st.continuation.size(), 2u);
  EXPECT_EQ(t.st.continuation[0], "{\\uldb #1111}{\\v t1111}" + std::string(140, 'c'));
  EXPECT_EQ(t.st.continuation[1], "{\\uldb #2222}{\\v t2222}" + std::string(150, 'd'));

  // Near the start of the line (column 20 or less) nothing is split.
  TestRun u;
  std::string early = "see #1234" + std::string(200, 'e');
  ApplyBodyLineRules(u.st, early);
  EXPECT_TRUE(u.st.continuation.empty());
  EXPECT_EQ(early.size(), 9 + 200 + 7 + 11u);
}

TEST(LinkFirstFile, FirstOccurrenceWithinTheFirst119Characters) {
  // After 107 blanks the name fills columns 108 to 119 and just fits into the searched part; after
  // 108 blanks its last character falls in column 120 and no link is made.
  const std::pair<std::string, std::string> cases[] = {
      {"see interrup.1st for", "see {\\uldb interrup.1st}{\\v id1st} for"},
      {"INTERRUP.1ST INTERRUP.1ST", "{\\uldb INTERRUP.1ST}{\\v id1st} INTERRUP.1ST"},
      {std::string(108, ' ') + "INTERRUP.1ST", std::string(108, ' ') + "INTERRUP.1ST"},
      {std::string(107, ' ') + "INTERRUP.1ST",
       std::string(107, ' ') + "{\\uldb INTERRUP.1ST}{\\v id1st}"},
  };
  for (const auto& c : cases) {
    std::string line = c.first;
    LinkFirstFile(line);
    EXPECT_EQ(line, c.second);
  }
}

TEST(ConvertVolume, EntryTopicFromDividerAndTitle) {
  TestRun r;
  r.OpenAll();
  std::string body = Convert(r, std::string(kDefinitions) +
                                    "--------D-2130-------\r\n"
                                    "INT 21 - DOS 1+ - GET DOS VERSION\r\n"
                                    "\tAH = 30h\r\n"
                                    "--------V-2F30-------\r\n"
                                    "INT 2F Ux - MULTIPLEX - EXAMPLE\r\n"
                                    "--------!---OTHER\r\n"
                                    "INT 21 - not a title here, see INTERRUP.1ST\r\n");
  // The jump to the list that ends this block is written by the V-2F30 divider that follows, not
  // by the entry itself. The "30--" in the title comes from columns 13 to 16 of the entry's
  // divider.
  EXPECT_NE(body.find("#{\\footnote{#} 21_1}\r\n"
                      "${\\footnote{$} INT 21 30-- - DOS 1+ - GET DOS VERSION}\r\n"
                      "+{\\footnote{+} l:0}\r\n"
                      "K{\\footnote{K} D!;INT 21;21;AH = 30;INT 21 AH = 30;21 30;DOS 1+;GET DOS "
                      "VERSION}\r\n"
                      "{\\f0\\fs28 {{INT 21}} 30-- - DOS 1+ - GET DOS VERSION}\r\n"
                      "\\par\\pard\\keep\r\n"
                      "\\par {\\cf0 Category: D - DOS kernel}\\par\r\n"
                      "\\par {\\b Inp.:}\r\n"
                      "\\par \tAH = 30h\r\n"
                      "\\par {\\uldb INT 21 List}{\\v 21_0}\r\n"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("${\\footnote{$} INT 2F 30-- - MULTIPLEX - EXAMPLE}"), std::string::npos);
  EXPECT_NE(body.find("\\par\\pard\\keep\r\n"
                      "{\\cf0 \r\n\\par undocumented function\r\n\\par <unknown note in header>}\r\n"
                      "\\par \r\n"
                      "\\par {\\cf0 Category: V - video}\\par\r\n"),
            std::string::npos)
      << body;
  // Under a "!" section the line after the divider is ordinary text, so this one is not taken as a
  // title though it looks like one.
  EXPECT_NE(body.find("\\par INT 21 - not a title here, see {\\uldb INTERRUP.1ST}{\\v id1st}"),
            std::string::npos);
  EXPECT_EQ(r.st.EntryCount[0x21], 1);
  EXPECT_EQ(r.st.EntryCount[0x2F], 1);
  EXPECT_EQ(r.st.topic_counter, 3);

  // A dash in column 9 is looked up like any other category; with no CATEGORIES section read,
  // "(none)" appears as its text.
  TestRun none;
  none.OpenAll();
  EXPECT_NE(Convert(none, "----------10--------\r\nINT 10 - X\r\n")
                .find("\\par {\\cf0 Category: - - (none)}\\par\r\n"),
            std::string::npos);
}

TEST(ConvertVolume, TitlePageKindWhileTheTopicCounterIsOne) {
  TestRun r;
  r.OpenAll();
  // The counter is 0 at BEFORE, 1 from NOTES on, still 1 after "Section", which is skipped
  // uncounted, and 2 from MORE on. FIRST and STILL therefore get the title page kind, which shows
  // in their keywords lacking "D!;".
  std::string body = Convert(r,
                             "--------D-2130-------\r\nINT 21 - BEFORE\r\n"
                             "--------!---NOTES\r\ntext\r\n"
                             "--------D-2131-------\r\nINT 21 - FIRST\r\n"
                             "--------!---Section\r\ndropped\r\n"
                             "--------D-2132-------\r\nINT 21 - STILL\r\n"
                             "--------!---MORE\r\n"
                             "--------D-2133-------\r\nINT 21 - AFTER\r\n"
                             "--------!---\r\n");
  // Searching on from the topic's own "#" footnote makes the next "K" footnote that topic's; 15 is
  // the length of the text before the keywords.
  auto keywords_of = [&](const std::string& id) {
    size_t at = body.find("#{\\footnote{#} " + id + "}");
    size_t k = body.find("K{\\footnote{K} ", at);
    return body.substr(k + 15, body.find('}', k + 15) - k - 15);
  };
  EXPECT_EQ(keywords_of("21_1"), "D!;INT 21;21;AH = 30;INT 21 AH = 30;21 30;BEFORE");
  EXPECT_EQ(keywords_of("21_2"), "INT 21;21;AH = 31;INT 21 AH = 31;21 31;FIRST");
  EXPECT_EQ(keywords_of("21_3"), "INT 21;21;AH = 32;INT 21 AH = 32;21 32;STILL");
  EXPECT_EQ(keywords_of("21_4"), "D!;INT 21;21;AH = 33;INT 21 AH = 33;21 33;AFTER");
  EXPECT_EQ(body.find("dropped"), std::string::npos);
  EXPECT_EQ(r.st.topic_counter, 2);  // "Section" and the "!" divider at the end make none
  // After "Section" no jump goes back to a list topic until the group changes.
  size_t still = body.find("STILL}\r\n\\par\\pard\\keep");
  size_t more = body.find("MORE}");
  EXPECT_EQ(body.substr(still, more - still).find("{\\uldb Notes}"), std::string::npos);
}

TEST(ConvertVolume, SortingCheck) {
  const char* list =
      "--------D-2130-------\r\nINT 21 - A\r\n"
      "--------D-2000-------\r\nINT 20 - B\r\n";
  {
    TestRun r;
    r.OpenAll();
    Convert(r, list);
    EXPECT_EQ(r.console.str(),
              "Processing : " + r.st.set.InPath + "interrup.a\n\n21\n"
              "Inconsistent sorting in file interrup.a line 6\n"
              "INT 20 appears after INT 21\n"
              "It is recommended to correct the file.\n20\n");
    EXPECT_EQ(r.st.exit_status, 0);
  }
  {
    TestRun r;
    r.st.set.indexColumns = 4;
    r.OpenAll();
    Convert(r, list, VolumeResult::kFailed);
    EXPECT_NE(r.console.str().find("INT 20 appears after INT 21\n"
                                   "This can be tolerated only with a single column index.\n"),
              std::string::npos);
    EXPECT_EQ(r.st.exit_status, 1);
    EXPECT_EQ(r.st.error, "Please correct the file and try again.");
  }
}

TEST(ConvertVolume, UnreadableInterruptNumber) {
  TestRun r;
  r.OpenAll();
  Convert(r, "text\r\n--------D-2G30-------\r\nINT 2G - X\r\n", VolumeResult::kFailed);
  EXPECT_NE(r.console.str().find("Cannot interpret interrupt number in line 4: \"2G\".\n"),
            std::string::npos);
  EXPECT_EQ(r.st.exit_status, 1);
  EXPECT_EQ(r.st.error, "Please correct the file and try again.");
}

TEST(Aliases, MatchedInListOrder) {
  TestRun r;
  r.OpenAll();
  r.st.AliasQueue = {"alMem=INT 21 48-- - DOS 2+ - ALLOCATE MEMORY",
                      "alVer=INT 21 30-- - DOS 1+ - GET DOS VERSION", "alLast=INT 21 4C-- - X"};
  ASSERT_TRUE(TakeAlias(r.st));
  Convert(r,
          "--------D-2130-------\r\nINT 21 - DOS 1+ - GET DOS VERSION\r\n"
          "--------D-2148-------\r\nINT 21 - DOS 2+ - ALLOCATE MEMORY\r\n"
          "--------D-214C-------\r\nINT 21 - X\r\n");
  // The first entry does not match alMem; the second does and makes alVer pending. The entry for
  // alVer has gone by, so that alias stays pending and holds back alLast, though its title comes
  // later in the list.
  EXPECT_EQ(r.st.AliasList, std::vector<std::string>{"alMem=21_2"});
  ReportAliases(r.st);
  EXPECT_NE(r.console.str().find("\aAlias string not found:\n"
                                 "  \"INT 21 30-- - DOS 1+ - GET DOS VERSION\"\n"
                                 "One or more alias strings not processed.\n"),
            std::string::npos);
}

TEST(Aliases, BadIds) {
  // The "=" is at position 1, missing, and at position 20 in turn; the id accepted below has it at
  // 19, and its second "=" belongs to the title.
  const std::pair<std::string, std::string> cases[] = {
      {"=INT 21", "Missing alias Id in =INT 21"},
      {"no equals", "Missing alias Id in no equals"},
      {"abcdefghijklmnopqrs=x", "Alias Id too long in abcdefghijklmnopqrs=x"},
  };
  for (const auto& c : cases) {
    TestRun r;
    r.st.AliasQueue = {c.first};
    EXPECT_FALSE(TakeAlias(r.st));
    EXPECT_EQ(r.st.exit_status, 1);
    EXPECT_EQ(r.st.error, c.second);
  }
  TestRun ok;
  ok.st.AliasQueue = {"abcdefghijklmnopqr=x=y"};
  EXPECT_TRUE(TakeAlias(ok.st));
  EXPECT_EQ(ok.st.alias_id, "abcdefghijklmnopqr=");
  EXPECT_EQ(ok.st.alias_title, "x=y");
}

TEST(ConvertList, ListFileBeforeVolumesAndABodyFilePerVolume) {
  TestRun r;
  r.OpenAll();
  r.dir.write("interrup.a", "t\r\nt\r\n--------D-2130-------\r\nINT 21 - A\r\n");
  r.dir.write("INTERRUP.B", "t\r\nt\r\n--------D-2131-------\r\nINT 21 - B\r\n");
  r.dir.write("INTERRUP.D", "t\r\nt\r\n--------D-2132-------\r\nINT 21 - D\r\n");
  ASSERT_TRUE(ConvertList(r.st));
  // INTERRUP.C is missing, so the loop stops there and D is not read. EntryCount runs on across
  // volumes, hence 2 for interrupt 21.
  EXPECT_EQ(r.st.body_counter, 2);
  EXPECT_NE(r.dir.read("MERVAK1.RTF").find("INT 21 31-- - B"), std::string::npos);
  EXPECT_EQ(r.st.EntryCount[0x21], 2);

  TestRun l;
  l.OpenAll();
  l.dir.write("Interrup.Lst", "t\r\nt\r\n--------D-2130-------\r\nINT 21 - L\r\n");
  l.dir.write("INTERRUP.A", "t\r\nt\r\n--------D-2131-------\r\nINT 21 - A\r\n");
  ASSERT_TRUE(ConvertList(l.st));
  EXPECT_EQ(l.st.body_counter, 1);
  EXPECT_EQ(l.st.EntryCount[0x21], 1);
}

TEST(ConvertVolume, ContinuationLinesAreBareAndTheEndMarkEndsTheVolume) {
  TestRun r;
  r.OpenAll();
  std::string head(30, 'a');
  std::string body = Convert(r, "--------D-2130-------\r\nINT 21 - A\r\n" + head + " #1234" +
                                    std::string(150, 'b') + "\r\nnext\r\n\x1A--------D-2131-------\r\n");
  // The split-off piece has no "\par" of its own. The final "}" shows that the body is still
  // completed when the end mark stops the reading before the 2131 divider.
  EXPECT_NE(body.find("\\par " + head + "\r\n{\\uldb #1234}{\\v t1234}" + std::string(150, 'b') +
                      "\r\n\\par next\r\n}\r\n"),
            std::string::npos)
      << body;
  EXPECT_EQ(body.find("31--"), std::string::npos);
}

TEST(ReadCompanionTables, ReadWithoutEscapingAndMissingFilesReported) {
  TestRun r;
  // The braces must come back unchanged, though in list lines they would be escaped. OVERVIEW.LST
  // is not written, which has to give a message and still a true result.
  r.dir.write("Category.Key", "\tD - DOS {kernel}\r\n");
  ASSERT_TRUE(ReadCompanionTables(r.st));
  EXPECT_EQ(r.st.CategoryKeys.Get('D'), "DOS {kernel}");
  EXPECT_EQ(r.console.str(), "Unable to open " + r.st.set.InPath + "OVERVIEW.LST\n");
}
