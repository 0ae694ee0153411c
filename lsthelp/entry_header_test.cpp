/*
 * Checks the entry header functions against tables of input text and expected fields, from reading
 * a divider line to writing the text forms. Later tests build on the earlier parsers: the lookups
 * take their entries from ParseDividerLine and SetTitle and their references from
 * ParseSeeAlsoList, so a parsing error shows up there as well. Blank fields are compared as runs
 * of blanks, because a field of blanks and an empty text are different values here.
 */
#include "lsthelp/entry_header.h"

#include <gtest/gtest.h>

#include "lsthelp/topic_index.h"

namespace lsthelp {
namespace {

// Fills a line up to 45 characters with hyphens; resize would cut a longer one, so it suits short
// beginnings only.
std::string Pad45(std::string s) {
  s.resize(45, '-');
  return s;
}

// The line of 45 hyphens fails on the count, since the run does not stop at ten, and
// "----------a1" fails on the character after the tenth hyphen.
TEST(EntryHeaderTest, DividerLines) {
  struct Case {
    std::string line;
    bool divider;
  } cases[] = {
      {"----------214B00-----", true},
      {"--------D-214B00-----", false},  // category letter: text
      {"--------V-1000-------", false},
      {Pad45("----------21"), true},
      {"----------", true},              // ten hyphens and nothing more
      {"---------", false},
      {"-----------21", false},          // eleven hyphens
      {std::string(45, '-'), false},
      {"----------214b00", true},        // only column 11 must be a capital digit
      {"----------a1", false},
      {"AB----------21", true},          // leading digits are separators
      {"", false},
      {"INT 21 - DOS", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDividerLine(c.line), c.divider) << c.line;
}

// A low half of "--" becomes "00" in AX but is dropped from a register value: "214B---" gives AX
// 4B00, while BX followed by "00--" gives the value "00". A single hyphen stays, as in "4-00" and
// "001-". An AL value moves into the low half of AX and leaves the register fields blank, so AX
// 00-- with AL 01 becomes 0001.
TEST(EntryHeaderTest, ParseDividerLine) {
  struct Case {
    std::string line, int_no, ax, reg, reg_value;
  } cases[] = {
      {"----------214B00-----", "21", "4B00", "  ", "    "},
      {"----------214B-------", "21", "4B00", "  ", "    "},
      {"----------2125--------", "21", "2500", "  ", "    "},
      {"----------2F1684BX0021---", "2F", "1684", "BX", "0021"},
      {"----------21---------", "21", "    ", "  ", "    "},
      // The AL value in the register columns.
      {"----------10----AL12--", "10", "0012", "  ", "    "},
      {"----------10--AL01-----", "10", "    ", "01", "--"},  // column 13 decides
      {"----------1000--AL01--", "10", "0001", "  ", "    "},
      {"----------1000--BL01---", "10", "0000", "BL", "01"},
      // Columns a short line lacks count as "-".
      {"----------", "--", "    ", "  ", "    "},
      {"----------21", "21", "    ", "  ", "    "},
      {"----------214", "21", "4-00", "  ", "    "},
      {"----------2F1684BX00", "2F", "1684", "BX", "00"},
      {"----------2F1684BX001", "2F", "1684", "BX", "001-"},
  };
  for (const Case& c : cases) {
    EntryHeader h = ParseDividerLine(c.line);
    EXPECT_EQ(h.IntNo, c.int_no) << c.line;
    EXPECT_EQ(h.AX, c.ax) << c.line;
    EXPECT_EQ(h.Reg, c.reg) << c.line;
    EXPECT_EQ(h.RegValue, c.reg_value) << c.line;
    // A divider line carries neither topic nor title; both keep their defaults until the caller
    // sets them.
    EXPECT_EQ(h.Topic, 0u);
    EXPECT_EQ(h.Title, "");
  }
}

// Column 10 is index 9, right after a nine-character prefix such as "INT 21 - ", so a line of nine
// characters or fewer gives an empty title. The last case has 81 characters from there on and
// loses its "z".
TEST(EntryHeaderTest, SetTitle) {
  struct Case {
    std::string line, title;
  } cases[] = {
      {"INT 21 - DOS 2+ - EXEC", "DOS 2+ - EXEC"},
      {"INT 21", ""},
      {"INT 21 - ", ""},
      {"INT 21 - X", "X"},
      {"INT 21 - " + std::string(80, 'x'), std::string(80, 'x')},  // 89 characters
      {"INT 21 - " + std::string(79, 'x') + "yz", std::string(79, 'x') + "y"},
  };
  for (const Case& c : cases) {
    EntryHeader h;
    SetTitle(h, c.line);
    EXPECT_EQ(h.Title, c.title) << c.line;
  }
}

// The expected fields of one reference. Blank ones are given at full width, since "" stands for a
// name or value that was stored empty.
struct Ref {
  std::string int_no, ax, reg, reg_value, title;
};

void ExpectRefs(const std::string& text, const std::vector<Ref>& want) {
  std::vector<EntryHeader> got = ParseSeeAlsoList(text);
  // Ends this function on a wrong count, so the loop below cannot index past a shorter result.
  ASSERT_EQ(got.size(), want.size()) << text;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].IntNo, want[i].int_no) << text << " #" << i;
    EXPECT_EQ(got[i].AX, want[i].ax) << text << " #" << i;
    EXPECT_EQ(got[i].Reg, want[i].reg) << text << " #" << i;
    EXPECT_EQ(got[i].RegValue, want[i].reg_value) << text << " #" << i;
    EXPECT_EQ(got[i].Title, want[i].title) << text << " #" << i;
    EXPECT_EQ(got[i].Topic, 0u);
  }
}

// A bare value takes the interrupt and register of the item before it, so "INT 21/AX=4B01h,4B03h"
// gives two references to interrupt 21. The blank item in "AH=3Dh, ,AH=3Eh" ends the list, and 3E
// is not read.
TEST(EntryHeaderTest, ParseSeeAlsoList) {
  ExpectRefs("INT 2F/AX=1684h/BX=0021h \"GET DEVICE API\"", {{"2F", "1684", "BX", "0021", "GET DEVICE API"}});
  ExpectRefs("AH=4Bh,4Ch", {{"  ", "4B00", "  ", "    ", ""}, {"  ", "4C00", "  ", "    ", ""}});
  ExpectRefs("INT 21/AX=4B01h,4B03h", {{"21", "4B01", "  ", "    ", ""}, {"21", "4B03", "  ", "    ", ""}});
  ExpectRefs("AH=3Dh, ,AH=3Eh", {{"  ", "3D00", "  ", "    ", ""}});
  ExpectRefs("AX=4B00h\"EXEC\"", {{"  ", "4B00", "  ", "    ", "EXEC"}});
  ExpectRefs("\"EXEC\"", {{"  ", "    ", "", "EXEC", ""}});  // a leading quote gives no title
  ExpectRefs("INT 10/AL=12h", {{"10", "0012", "  ", "    ", ""}});
  ExpectRefs("INT 05", {{"05", "    ", "  ", "    ", ""}});
  ExpectRefs("INT 2F/AX=1600h, INT 21", {{"2F", "1600", "  ", "    ", ""}, {"21", "    ", "  ", "    ", ""}});
  ExpectRefs("AX=1000h/BL=01h", {{"  ", "1000", "BL", "01  ", ""}});
  ExpectRefs("AL=12h", {{"  ", "0012", "  ", "    ", ""}});
  ExpectRefs("", {});
  // A first item without "=" has no item before it: the value goes to a
  // further register with an empty name.
  ExpectRefs("4Ch", {{"  ", "    ", "", "4C  ", ""}});
  // After an INT part, a bare value also names the empty register.
  ExpectRefs("INT 21,22", {{"21", "    ", "  ", "    ", ""}, {"21", "    ", "", "22  ", ""}});
}

// AH and AL fill their half of AX and leave "00" in the other. The value of an 8-bit register such
// as BL is widened to "01  ", while DX keeps "1" as it is; CX shows the cut to four characters.
TEST(EntryHeaderTest, SetRegister) {
  struct Case {
    std::string reg, value, ax, r, rv;
  } cases[] = {
      {"AX", "4B00", "4B00", "  ", "    "}, {"AH", "4C", "4C00", "  ", "    "},
      {"AL", "12", "0012", "  ", "    "},   {"BX", "0021", "    ", "BX", "0021"},
      {"BL", "01", "    ", "BL", "01  "},   {"DX", "1", "    ", "DX", "1"},
      {"AH", "4C00", "4C00", "  ", "    "}, {"CX", "123456", "    ", "CX", "1234"},
  };
  for (const Case& c : cases) {
    EntryHeader h;
    SetRegister(h, c.reg, c.value);
    EXPECT_EQ(h.AX, c.ax) << c.reg << "=" << c.value;
    EXPECT_EQ(h.Reg, c.r) << c.reg << "=" << c.value;
    EXPECT_EQ(h.RegValue, c.rv) << c.reg << "=" << c.value;
  }
}

// The prefix "INT 21 - " is nine characters long, so the title starts in column 10, where SetTitle
// reads it. This holds because IntNo has two characters.
EntryHeader Entry(const std::string& divider, const std::string& title, uint32_t topic) {
  EntryHeader h = ParseDividerLine(divider);
  SetTitle(h, "INT " + h.IntNo.str() + " - " + title);
  h.Topic = topic;
  return h;
}

// Entries 1 and 3 share AX 4B00, so the first one wins unless the reference's title rules it out,
// as "OTHER" does. Entry 5 has AX 0012 from its AL columns, which is why the wholly blank "INT 21"
// passes it and reaches entry 6.
TEST(EntryHeaderTest, FindTopic) {
  EntryList entries = {
      Entry("----------214B00-----", "DOS 2+ - EXEC - LOAD AND/OR EXECUTE", 1),
      Entry("----------214B01-----", "DOS 2+ - LOAD BUT DO NOT EXECUTE", 2),
      Entry("----------214B00-----", "OTHER - EXEC", 3),
      Entry("----------211000BL01----", "VIDEO - 8-BIT FURTHER REGISTER", 4),
      Entry("----------21----AL12--", "AL IN REGISTER COLUMNS", 5),
      Entry("----------21--------", "WHOLE INTERRUPT", 6),
  };
  struct Case {
    std::string text;
    uint32_t topic;
  } cases[] = {
      {"AX=4B00h", 1},
      {"AX=4B00h \"EXEC\"", 1},
      {"AX=4B00h \"exec\"", 0},         // titles compare case-sensitively
      {"AX=4B00h \"OTHER\"", 3},
      {"AX=4B01h", 2},
      {"AH=4Bh", 1},
      {"AX=4B02h", 0},
      {"AX=1000h/BL=01h", 4},           // "01  " meets the divider's "01"
      {"AL=12h", 5},
      {"INT 21", 6},
      {"4Ch", 0},                       // empty register name matches nothing
  };
  // Each case runs through both searches, which have to give the same topic.
  TopicIndex index = BuildTopicIndex(entries);
  for (const Case& c : cases) {
    std::vector<EntryHeader> refs = ParseSeeAlsoList(c.text);
    ASSERT_EQ(refs.size(), 1u) << c.text;
    EXPECT_EQ(FindTopic(refs[0], entries), c.topic) << c.text;
    EXPECT_EQ(FindIndexedTopic(refs[0], entries, index), c.topic) << c.text;
  }
  EXPECT_EQ(FindTopic(ParseSeeAlsoList("AX=4B00h")[0], {}), 0u);
  EXPECT_EQ(FindIndexedTopic(ParseSeeAlsoList("AX=4B00h")[0], {}, BuildTopicIndex({})), 0u);
}

TEST(EntryHeaderTest, TextForms) {
  EntryHeader exec = ParseDividerLine("----------214B00-----");
  exec.Title = "DOS 2+ - EXEC";
  EXPECT_EQ(TopicName(exec), "INT = 21 / AX = 4B00");
  EXPECT_EQ(IndexLineText(exec), "AX=4B00 DOS 2+ - EXEC ");

  EntryHeader dev = ParseDividerLine("----------2F1684BX0021---");
  EXPECT_EQ(TopicName(dev), "INT = 2F / AX = 1684 / BX = 0021");
  EXPECT_EQ(IndexLineText(dev), "AX=1684 BX=0021 ");

  EntryHeader whole = ParseDividerLine("----------05---------");
  EXPECT_EQ(TopicName(whole), "INT = 05");
  EXPECT_EQ(IndexLineText(whole), "");
  // The tab runs to the next eight-column stop: "a" takes one column, seven blanks follow and "b"
  // lands in column 9.
  whole.Title = "a\tb";
  EXPECT_EQ(IndexLineText(whole), "a       b ");

  std::vector<EntryHeader> refs =
      ParseSeeAlsoList("INT 2F/AX=1684h/BX=0021h \"GET DEVICE API\",AH=4Ch,INT 21,AX=1000h/BL=01h");
  ASSERT_EQ(refs.size(), 4u);
  EXPECT_EQ(LinkText(refs[0]), "INT 2F AX=1684 BX=0021 GET DEVICE API");
  EXPECT_EQ(LinkText(refs[1]), "AX=4C00");
  EXPECT_EQ(LinkText(refs[2]), "INT 21");
  // The value is stored as "01  ", but its padding does not reach the link text.
  EXPECT_EQ(LinkText(refs[3]), "AX=1000 BL=01");
}

}  // namespace
}  // namespace lsthelp
