/*
 * Checks title parsing and item splitting from tables of cases, so that a new case is just a new
 * row.
 */
#include "lst2html/companions.h"

#include <gtest/gtest.h>

using namespace lst2html;

// Each title goes through item_key and then item_anchor_stem, so a wrong key shows up as a wrong
// anchor. The rows cover single values, ranges, titles with and without their prefix, and the
// fallback to the first word.
TEST(ItemKey, TitlesOfTheItemFiles) {
  struct Case {
    CompanionKind kind;
    const char* title;
    const char* anchor;
  } cases[] = {
      {CompanionKind::kPorts, "PORT 0020-003F - PIC 1", "port-0020-003F"},
      {CompanionKind::kPorts, "0060-006F ----  keyboard controller", "port-0060-006F"},
      {CompanionKind::kPorts, "PORT 03F8h - COM1", "port-03F8"},
      {CompanionKind::kMemory, "MEM 0040h:0017h - KEYBOARD - SHIFT FLAGS", "mem-0040-0017"},
      {CompanionKind::kMemory, "Format of BIOS Data Area:", "item-BIOS"},
      {CompanionKind::kCmos, "       10h\tdiskette drive types", "cmos-10"},
      {CompanionKind::kCmos, "CMOS 0Eh-0Fh - status", "cmos-0E-0F"},
      {CompanionKind::kFarCall, "CALL F000h:xxxxh - BIOS", "call-F000-XXXX"},
      {CompanionKind::kOpcodes, "AAD - ASCII ADJUST", "item-AAD"},
      {CompanionKind::kBugs, "80486: <none>", "item-80486_"},
  };
  for (const Case& c : cases) EXPECT_EQ(item_anchor_stem(c.kind, c.title, item_key(c.kind, c.title)), c.anchor) << c.title;
}

TEST(ItemSplitter, DividersOrTheShapeOfTheLines) {
  struct Case {
    CompanionKind kind;
    bool divider_form;
    std::vector<std::string> lines;
    std::string verdicts;  // t text, S start, h hidden
  } cases[] = {
      {CompanionKind::kPorts, true, {"head", "---------", "", "0020-003F PIC", "0020 w", "---------", "x"}, "thtSthS"},
      {CompanionKind::kMemory, false, {"h1", "h2", "Format of x", "Format of a", "MEM 0040h:0000h"}, "tttSS"},
      {CompanionKind::kGlossary, false, {"h1", "h2", "", "ASCIZ", "\ta string", "", "BCD"}, "tttSttS"},
      {CompanionKind::kCmos, false, {"h1", "", "       00h\tRTC", "\tsecs", "       01h x", "", "       01h"}, "ttStttS"},
      {CompanionKind::kBugs, false, {"head: x", "", "8088:  bug", "\tmore: x", "80286: bug"}, "ttStS"},
  };
  for (const Case& c : cases) {
    // The splitter remembers earlier lines, so each case needs its own.
    ItemSplitter split(c.kind, c.divider_form);
    std::string got;
    for (const std::string& l : c.lines) {
      ItemSplitter::Verdict v = split.next(l);
      got += v == ItemSplitter::kStart ? 'S' : v == ItemSplitter::kHidden ? 'h' : 't';
    }
    EXPECT_EQ(got, c.verdicts) << c.lines[0];
  }
}
