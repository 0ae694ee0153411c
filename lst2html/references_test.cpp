/*
 * Checks how references are read from text, how lines become linked HTML, how entry anchors are
 * formed and how targets are found. The parser is tested alone; the other tests fill an
 * EditionIndex through add, call finish after the last entry and only then look anything up.
 * Expected results are whole strings, so a change to the anchor or link format shows up in several
 * tests.
 */
#include "lst2html/references.h"

#include <gtest/gtest.h>

#include "lst2html/indexer.h"

using namespace lst2html;

// The length fixes where a reference stops: "AX=4B00h," gives 8, which leaves the comma to the
// text. Near misses, such as a table number of three or seven digits, must give kNone with length
// 0.
TEST(ParseReference, TheFormsOfTheList) {
  struct Case {
    const char* text;
    Reference::Kind kind;
    size_t length;
    const char* fields;  // number/ah/al/reg/value/quote or the name
  } cases[] = {
      {"AH=30h", Reference::kInt, 6, "-1/30/--/--/----/"},
      {"AX=4B00h,", Reference::kInt, 8, "-1/4B/00/--/----/"},
      {"INT 2F/AX=1600h", Reference::kInt, 15, "47/16/00/--/----/"},
      {"INT 03\"Acme\"", Reference::kInt, 12, "3/--/--/--/----/Acme"},
      {"INT 67/AX=6100h\"XYZ\" (obsolete)", Reference::kInt, 20, "103/61/00/--/----/XYZ"},
      {"AH=59h/BX=0000h", Reference::kInt, 15, "-1/59/--/BX/0000/"},
      {"INT 21/AH=5Dh/BL=01h", Reference::kInt, 20, "33/5D/--/BL/01--/"},
      {"INT 21h", Reference::kInt, 7, "33/--/--/--/----/"},
      {"#01234)", Reference::kTable, 6, "01234"},
      {"#M0001", Reference::kTable, 6, "M0001"},
      {"PORT 00E1h", Reference::kPort, 10, "225"},
      {"CMOS 10h", Reference::kCmos, 8, "16"},
      {"MEM 0040h:0017h", Reference::kMem, 15, "4194327"},
      {"OPCODE \"AAD\"", Reference::kOpcode, 12, "AAD"},
      {"CALL F000h:xxxxh", Reference::kCall, 16, "F000:XXXX"},
      {"INT 3", Reference::kNone, 0, ""},
      {"INTERRUP.1ST", Reference::kNone, 0, ""},
      {"#123", Reference::kNone, 0, ""},
      {"#1234567", Reference::kNone, 0, ""},
      {"AH = 30h", Reference::kNone, 0, ""},
      {"MSR 00000010h", Reference::kNone, 0, ""},
  };
  for (const Case& c : cases) {
    Reference r = parse_reference(c.text);
    EXPECT_EQ(r.kind, c.kind) << c.text;
    EXPECT_EQ(r.length, c.length) << c.text;
    std::string fields;
    // Folds the parts that matter for the kind into one string. A MEM value holds the segment
    // above the offset, so 0040h:0017h is 40h * 65536 + 17h = 4194327.
    if (r.kind == Reference::kInt)
      fields = std::to_string(r.number) + "/" + r.ah + "/" + r.al + "/" + r.reg + "/" + r.reg_value + "/" + r.quote;
    else if (r.kind == Reference::kPort || r.kind == Reference::kCmos || r.kind == Reference::kMem)
      fields = std::to_string(r.value);
    else if (r.kind == Reference::kOpcode)
      fields = r.quote;
    else
      fields = r.name;
    EXPECT_EQ(fields, c.fields) << c.text;
  }
}

namespace {
void add(EditionIndex& ix, const char* divider, const char* title) {
  ix.add_entry(make_entry(divider, title));
}
}  // namespace

// The text stands on the page its links lead to, so they are bare fragments. The unindented Note
// line ends the SeeAlso, so its AH=30h is neither linked nor counted as unresolved.
TEST(Linker, SeeAlsoRunsOnOverIndentedLinesAndUnknownItemsStayText) {
  EditionIndex ix;
  add(ix, "--------D-2130-------", "INT 21 - DOS - GET VERSION");
  add(ix, "--------D-214C-------", "INT 21 - DOS - EXIT");
  ix.finish();
  Linker linker(ix);
  linker.start_text(0x21, 0x21);
  std::string out;
  linker.line("SeeAlso: AH=4Ch,MSR 10h", out);
  linker.line("\t  AH=30h (see <here>)", out);
  linker.line("Note: AH=30h", out);
  EXPECT_EQ(out,
            "SeeAlso: <a href=\"#21-4C--\">AH=4Ch</a>,MSR 10h"
            "\t  <a href=\"#21-30--\">AH=30h</a> (see &lt;here&gt;)"
            "Note: AH=30h");
  EXPECT_EQ(linker.links, 2u);
  EXPECT_EQ(linker.unresolved, 1u);
}

// Repeats are numbered from the second on, with ".2". Each of the three damaged characters becomes
// an underscore, and an entry without a key in its divider takes its number from the title.
TEST(EntryAnchor, FromTheDividerKeyWithRepeatsNumbered) {
  EditionIndex ix;
  add(ix, "--------D-214C-------", "INT 21 - A");
  add(ix, "--------D-214C-------", "INT 21 - B");
  add(ix, "--------D-2159--BX0000---", "INT 21 - C");
  add(ix, "----------------------", "INT 2F - older form, no key");
  add(ix, "--------D-21<>\"", "INT 21 - damaged divider");
  add(ix, "--------", "INT ?? - no number at all");
  ix.finish();
  std::vector<std::string> anchors;
  for (const Entry& e : ix.entries) anchors.push_back(page_file(ix, e.page) + "#" + entry_anchor(e));
  EXPECT_EQ(anchors, (std::vector<std::string>{"int-21.html#21-4C--", "int-21.html#21-4C--.2",
                                                "int-21.html#21-59--BX0000", "int-2f.html#2F-----",
                                                "int-21.html#21-___-", "int-other.html#-------"}));
}

// An AX item does not fall back to the AH entry: AX=FF01h stays unresolved although INT 02 has an
// entry for AH=FFh.
TEST(Resolve, EachReferenceStaysOnItsInterrupt) {
  EditionIndex ix;
  add(ix, "--------C-00-------", "INT 00 - CPU - DIVIDE ERROR");
  add(ix, "--------C-0100-----", "INT 01 - SOME FUNCTION");
  add(ix, "--------C-02FF00---", "INT 02 - A");
  add(ix, "--------C-02FF-----", "INT 02 - B");
  add(ix, "--------C-03FFFF---", "INT 03 - C");
  ix.finish();
  struct Case {
    const char* ref;
    const char* target;  // page#anchor, or "" when none
  } cases[] = {
      {"INT 00", "int-00.html#00-----"},     // the entry of the whole interrupt
      {"INT 01", "int-01.html"},             // none: the page
      {"INT 02/AH=FFh", "int-02.html#02-FF--"},  // the exact one, though later
      {"INT 02/AX=FF00h", "int-02.html#02-FF00"},
      {"INT 02/AX=FF01h", ""},
      {"INT 03/AH=FFh", "int-03.html#03-FFFF"},  // no exact one: the first that fits
      {"INT 04", ""},
  };
  for (const Case& c : cases) {
    Target t;
    bool found = resolve(ix, parse_reference(c.ref), -1, t);
    // No entry here is on page 0xFFFF, so href has to include the file name.
    EXPECT_EQ(found ? href(ix, t, 0xFFFF) : "", c.target) << c.ref;
  }
}
