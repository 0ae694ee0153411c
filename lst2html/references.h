// References as the list writes them ("INT 2F/AX=1600h", "AH=4Ch",
// 'INT 03"Acme"', "#01234", "PORT 0060h", "MEM 0040h:0017h", "CMOS 10h",
// 'OPCODE "AAD"', "CALL F000h:xxxxh"), what they lead to in the edition, and
// the HTML of a text line with its references linked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "lst2html/edition_index.h"

namespace lst2html {

struct Reference {
  enum Kind { kNone, kInt, kTable, kPort, kMem, kCmos, kOpcode, kCall } kind = kNone;
  int number = -1;                // INT: the interrupt, -1 when the item names none
  std::string ah = "--", al = "--", reg = "--", reg_value = "----";  // as divider fields
  std::string quote;              // the text between double quotes
  std::string name;               // table number ("01234") or CALL key ("F000:XXXX")
  uint32_t value = 0;             // PORT, CMOS; MEM segment << 16 | offset
  size_t length = 0;              // bytes of the text the reference spans
};

// The reference at the start of `s`; kind kNone when there is none.
Reference parse_reference(std::string_view s);

// Where the text of a line ends and its SeeAlso items begin (the size of
// the line when it has none). `see_also` tells whether the line before held
// SeeAlso items, which indented lines continue; it is updated.
size_t see_also_start(std::string_view text, bool& see_also);

// The table number of a caption "(Table 01234)" at `p`, or empty.
std::string_view caption_at(std::string_view text, size_t p);

// Finds what a reference leads to. `number` is the interrupt of the text it
// stands in (-1 for none), which bare register items ("AH=4Ch") name.
bool resolve(const EditionIndex& ix, const Reference& r, int number, Target& target);

// A Reference as the linker holds it, without strings (references.cpp).
struct Ref;

// Turns text lines into HTML with links, counting what it links and what it
// leaves as text. The anchors of table captions are placed once, at the
// caption the index found first.
class Linker {
 public:
  explicit Linker(const EditionIndex& ix) : ix_(ix) {}

  // Where the lines stand: the page and the interrupt of their entry (-1
  // outside entries). Ends a SeeAlso that runs on.
  void start_text(uint16_t page, int number);
  // Appends the HTML of one line.
  void line(std::string_view text, std::string& out);

  uint64_t links = 0;
  uint64_t unresolved = 0;
  // Told of each reference left as text (the text and the page it is on).
  std::function<void(std::string_view text, uint16_t page)> on_unresolved;

 private:
  void body(std::string_view text, size_t from, size_t to, std::string& out);
  void see_also_items(std::string_view text, size_t from, std::string& out);
  bool link(const Ref& r, std::string_view text, std::string& out);
  void miss(std::string_view text);

  const EditionIndex& ix_;
  uint16_t page_ = 0;
  int number_ = -1;
  bool see_also_ = false;  // the last line held a SeeAlso: indented lines continue it
  std::unordered_set<uint32_t> placed_tables_;
};

}  // namespace lst2html
