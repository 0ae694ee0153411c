// The entry header: which call an entry documents (interrupt, AX, one
// further register), its title and topic number. Built from divider and
// title lines in pass 1 and from "SeeAlso:" references in pass 2, and
// written as topic names, index lines and link texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lsthelp/fixed_text.h"

namespace lsthelp {

// Field capacities; a longer value keeps its first characters.
constexpr size_t kIntNoSize = 2;
constexpr size_t kAXSize = 4;
constexpr size_t kRegSize = 2;
constexpr size_t kRegValueSize = 4;
constexpr size_t kTitleSize = 80;

// Blank values are fixed widths of blanks, not empty texts.
struct EntryHeader {
  FixedText<kIntNoSize> IntNo = "  ";
  FixedText<kAXSize> AX = "    ";
  FixedText<kRegSize> Reg = "  ";
  FixedText<kRegValueSize> RegValue = "    ";
  uint32_t Topic = 0;  // 0 = none
  FixedText<kTitleSize> Title;
};

using EntryList = std::vector<EntryHeader>;

bool IsBlankIntNo(const EntryHeader& h);
bool IsBlankAX(const EntryHeader& h);
bool IsBlankReg(const EntryHeader& h);

// The line opens an entry: its first word, with the upper-case hexadecimal
// digits as separators, is exactly ten hyphens (digits, then ten hyphens,
// then a digit or the end). Inline: every line of both passes is tested.
inline bool IsDividerLine(std::string_view line) {
  auto is_digit = [](char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'); };
  size_t i = 0;
  while (i < line.size() && is_digit(line[i])) ++i;
  size_t hyphens = 0;
  while (i < line.size() && line[i] == '-') ++i, ++hyphens;
  return hyphens == 10 && (i == line.size() || is_digit(line[i]));
}
// IntNo, AX, Reg and RegValue from columns 11 to 22 of a divider line;
// columns the line does not reach count as "-".
EntryHeader ParseDividerLine(std::string_view line);
// Title from column 10 of the title line on, at most 80 characters.
void SetTitle(EntryHeader& h, std::string_view title_line);

// Stores a register value the way a reference names it (AX, AH, AL, or a
// further register).
void SetRegister(EntryHeader& h, std::string_view reg, std::string_view value);
// One header per item of the text after "SeeAlso:", up to the first empty item.
std::vector<EntryHeader> ParseSeeAlsoList(std::string_view text);
// The same into the first elements of `pool` (grown as needed, its storage
// reused from line to line); returns how many there are.
size_t ParseSeeAlsoListInto(std::string_view text, std::vector<EntryHeader>& pool);

// Topic of the first entry with the reference's AX, Reg and RegValue (and
// its title inside the entry's, when the reference has one); 0 when none.
uint32_t FindTopic(const EntryHeader& ref, const EntryList& entries);

std::string TopicName(const EntryHeader& h);
std::string IndexLineText(const EntryHeader& h);
std::string LinkText(const EntryHeader& ref);
// The same written into `out`, which has room for kFormRoom bytes; they
// return the length.
constexpr size_t kFormRoom = 320;
size_t TopicNameInto(const EntryHeader& h, char* out);
size_t IndexLineTextInto(const EntryHeader& h, char* out);
size_t LinkTextInto(const EntryHeader& ref, char* out);

}  // namespace lsthelp
