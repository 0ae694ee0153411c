// The companion files of the list: which exist, the page each becomes, and
// how the files that are lists of items (ports, memory, CMOS, ...) divide
// into items with keys that references can name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lst2html {

enum class CompanionKind { kPlain, kMemory, kPorts, kCmos, kOpcodes, kFarCall, kBugs, kGlossary };

struct CompanionFile {
  const char* name;   // as the list names it: "PORTS.LST"
  const char* page;   // "ports.html"
  const char* title;  // heading of its page
  CompanionKind kind;
};

// Every companion file the edition knows, in the order of the index page.
const CompanionFile* companion_files(size_t* count);

// One item of an item file, as far as references need it.
struct ItemKey {
  bool has_range = false;
  uint32_t lo = 0, hi = 0;  // PORT and CMOS values; MEM segment << 16 | offset
  std::string text;         // CALL: "F000:XXXX" (upper case); others: empty
};

// The key a title line gives ('0020-003F ----  PIC 1', 'PORT 0060h - ...',
// 'MEM 0040h:0017h - ...', '       10h	diskette', 'CALL F000h:xxxxh ...').
ItemKey item_key(CompanionKind kind, std::string_view title);

// The stem of an item's anchor: "port-0020-003F", "mem-0040-0017",
// "cmos-10", else "item-" and the first word of the title, made safe.
std::string item_anchor_stem(CompanionKind kind, std::string_view title, const ItemKey& key);

// Decides, line by line, where items begin. Files with divider lines (eight
// hyphens) are cut there and the line after a divider is the title; other
// files by the shape of their lines.
class ItemSplitter {
 public:
  ItemSplitter(CompanionKind kind, bool divider_form) : kind_(kind), divider_form_(divider_form) {}
  enum Verdict { kText, kStart, kHidden };  // kHidden: a divider line, not shown
  Verdict next(std::string_view line);

 private:
  CompanionKind kind_;
  bool divider_form_;
  bool after_divider_ = false;
  bool after_empty_ = true;
  unsigned line_no_ = 0;
};

// A line that cuts a file of the divider form.
bool is_item_divider(std::string_view line);

}  // namespace lst2html
