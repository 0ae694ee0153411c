/*
 * Holds the table of companion files and works out where their items begin, what key each title
 * carries and what anchor it gets. ItemSplitter::next takes a file line by line and reports the
 * titles; item_key reads a title into numbers or text, and item_anchor_stem builds on that key and
 * the same title. A title that cannot be read is no error: it yields an empty key, and the anchor
 * falls back to the title's first word. Only the splitter keeps state between calls.
 */
#include "lst2html/companions.h"

#include <cctype>

#include "listformat/line_kinds.h"

namespace lst2html {

namespace {

const CompanionFile kFiles[] = {
    {"INTERRUP.1ST", "interrup-1st.html", "How to get the list", CompanionKind::kPlain},
    {"INTERRUP.PRI", "interrup-pri.html", "What is an interrupt?", CompanionKind::kPlain},
    {"GLOSSARY.LST", "glossary.html", "Terminology used in the list", CompanionKind::kGlossary},
    {"MEMORY.LST", "memory.html", "Memory areas", CompanionKind::kMemory},
    {"PORTS.LST", "ports.html", "I/O ports", CompanionKind::kPorts},
    {"CMOS.LST", "cmos.html", "CMOS memory locations", CompanionKind::kCmos},
    {"86BUGS.LST", "86bugs.html", "Bugs in various CPUs", CompanionKind::kBugs},
    {"OPCODES.LST", "opcodes.html", "Opcodes", CompanionKind::kOpcodes},
    {"FARCALL.LST", "farcall.html", "Far calls", CompanionKind::kFarCall},
    {"BIBLIO.LST", "biblio.html", "Bibliography", CompanionKind::kPlain},
    {"CATEGORY.KEY", "category-key.html", "Category keywords", CompanionKind::kPlain},
    {"OVERVIEW.LST", "overview.html", "Overview of the interrupts", CompanionKind::kPlain},
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads up to `max` hex digits at `p`, then an optional "h". False when
// there is no digit.
bool read_hex(std::string_view s, size_t& p, size_t max, uint32_t& value) {
  // Digits past `max` stay unread, so the caller's next check rejects an overlong number: "00200"
  // with a limit of 4 stops before the last 0. The limits used here, 2 and 4, keep the value well
  // within 32 bits.
  size_t start = p;
  value = 0;
  while (p < s.size() && p - start < max && hex_digit(s[p]) >= 0) value = value * 16 + uint32_t(hex_digit(s[p++]));
  if (p == start) return false;
  if (p < s.size() && (s[p] == 'h' || s[p] == 'H')) ++p;
  return true;
}

bool at_word_end(std::string_view s, size_t p) {
  return p >= s.size() || !(std::isalnum(static_cast<unsigned char>(s[p])));
}

std::string_view skip_blanks(std::string_view s) {
  size_t i = s.find_first_not_of(" \t");
  return i == std::string_view::npos ? std::string_view() : s.substr(i);
}

// A title without the prefix comes back unchanged, so "PORT 0060h" and "0060h" are read alike.
std::string_view strip_prefix(std::string_view s, std::string_view prefix) {
  return listformat::starts_with(s, prefix) ? skip_blanks(s.substr(prefix.size())) : s;
}

// "0020-003F", "0060h", "10h-2Dh": one value or a range.
ItemKey read_range(std::string_view s, size_t max_digits) {
  ItemKey k;
  size_t p = 0;
  uint32_t lo, hi;
  if (!read_hex(s, p, max_digits, lo)) return k;
  hi = lo;
  // "0020-003F" gives 0x20 to 0x3F. If the second number is missing, runs into a word or is below
  // the first, hi must be set back, because read_hex has overwritten it. p then stays at the
  // hyphen, which ends a word, so "0020-x" is the single value 0x20.
  if (p < s.size() && s[p] == '-') {
    size_t q = p + 1;
    if (read_hex(s, q, max_digits, hi) && at_word_end(s, q) && hi >= lo) p = q;
    else hi = lo;
  }
  if (!at_word_end(s, p)) return k;
  k.has_range = true;
  k.lo = lo;
  k.hi = hi;
  return k;
}

std::string hex(uint32_t v, int digits) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s(size_t(digits), '0');
  // Fills from the right, four bits a step: 0x3F in 4 digits becomes "003F".
  for (int i = digits - 1; i >= 0; --i, v >>= 4) s[size_t(i)] = kHex[v & 0xF];
  return s;
}

// Stops at the first blank or after 24 characters and never returns an empty string, so "item-" is
// always followed by something.
std::string safe_word(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (out.size() >= 24 || c == ' ' || c == '\t') break;
    out.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  }
  return out.empty() ? "_" : out;
}

}  // namespace

const CompanionFile* companion_files(size_t* count) {
  *count = sizeof kFiles / sizeof kFiles[0];
  return kFiles;
}

namespace {
// A "CALL" key: segment and offset, where either may hold x digits.
ItemKey call_key(std::string_view s) {
  ItemKey k;
  size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 5) return k;
  std::string text;
  // "F000h:xxxxh - BIOS" loses each h and becomes upper case, and the blank ends the scan, leaving
  // "F000:XXXX". A key needs all nine characters with the colon at index 4; a shorter offset
  // leaves it empty.
  for (size_t i = 0; i < s.size() && text.size() < 9; ++i) {
    char c = s[i];
    if (c == 'h' || c == 'H') continue;
    if (hex_digit(c) < 0 && c != 'x' && c != 'X' && c != ':') break;
    text.push_back(char(std::toupper(static_cast<unsigned char>(c))));
  }
  if (text.size() == 9 && text[4] == ':') k.text = text;
  return k;
}
}  // namespace

ItemKey item_key(CompanionKind kind, std::string_view title) {
  std::string_view t = skip_blanks(title);
  switch (kind) {
    case CompanionKind::kPorts: return read_range(strip_prefix(t, "PORT "), 4);
    case CompanionKind::kCmos: return read_range(strip_prefix(t, "CMOS "), 2);
    case CompanionKind::kMemory: {
      ItemKey k;
      std::string_view s = strip_prefix(t, "MEM ");
      size_t p = 0;
      uint32_t seg, off;
      if (!read_hex(s, p, 4, seg) || p >= s.size() || s[p] != ':') return k;
      ++p;
      if (!read_hex(s, p, 4, off) || !at_word_end(s, p)) return k;
      k.has_range = true;
      // 0040h:0017h becomes 0x00400017, which item_anchor_stem takes apart again. Neither half has
      // more than four hex digits, so they cannot overlap.
      k.lo = k.hi = seg << 16 | off;
      return k;
    }
    case CompanionKind::kFarCall: return call_key(strip_prefix(t, "CALL "));
    default: return {};
  }
}

// Items of one kind with equal keys get equal stems, as do titles without a key that share a first
// word; nothing is added here to tell them apart.
std::string item_anchor_stem(CompanionKind kind, std::string_view title, const ItemKey& key) {
  if (key.has_range) {
    switch (kind) {
      case CompanionKind::kPorts:
        return "port-" + hex(key.lo, 4) + (key.hi != key.lo ? "-" + hex(key.hi, 4) : "");
      case CompanionKind::kCmos:
        return "cmos-" + hex(key.lo, 2) + (key.hi != key.lo ? "-" + hex(key.hi, 2) : "");
      case CompanionKind::kMemory: return "mem-" + hex(key.lo >> 16, 4) + "-" + hex(key.lo & 0xFFFF, 4);
      default: break;
    }
  }
  if (!key.text.empty()) return "call-" + key.text.substr(0, 4) + "-" + key.text.substr(5);
  std::string_view t = skip_blanks(title);
  for (std::string_view prefix : {"OPCODE ", "Format of "}) t = strip_prefix(t, prefix);
  return "item-" + safe_word(t);
}

bool is_item_divider(std::string_view line) { return listformat::is_divider_candidate(line); }

// Must be called once for each line in file order, blank lines included, because the line count
// and both flags depend on it. A new file needs a new splitter.
ItemSplitter::Verdict ItemSplitter::next(std::string_view line) {
  ++line_no_;
  bool empty = skip_blanks(line).empty();
  bool was_after_empty = after_empty_;
  after_empty_ = empty;
  if (divider_form_) {
    if (is_item_divider(line)) {
      after_divider_ = true;
      return kHidden;
    }
    // The flag outlasts blank lines, so the title is the first line with text after the divider,
    // and several dividers in a row start only one item.
    if (after_divider_ && !empty) {
      after_divider_ = false;
      return kStart;
    }
    return kText;
  }
  // Beyond this point the line has at least one character, so line[0] is valid.
  if (empty) return kText;
  using listformat::starts_with;
  bool indented = line[0] == ' ' || line[0] == '\t';
  switch (kind_) {
    case CompanionKind::kMemory:
      return (line_no_ > 3 && starts_with(line, "Format of")) || starts_with(line, "MEM ") ? kStart : kText;
    case CompanionKind::kPorts: return starts_with(line, "PORT ") ? kStart : kText;
    case CompanionKind::kCmos:
      return (was_after_empty && starts_with(line, "       ") && line_no_ > 1) || starts_with(line, "CMOS ")
                 ? kStart
                 : kText;
    case CompanionKind::kOpcodes: return starts_with(line, "OPCODE ") ? kStart : kText;
    case CompanionKind::kFarCall: return starts_with(line, "CALL ") ? kStart : kText;
    case CompanionKind::kBugs: {
      size_t colon = line.find(':');
      // Looks for a short label at the left margin: in "80286: bug" the colon is at index 5, and
      // it must come before index 9.
      return !indented && line_no_ > 1 && colon != std::string_view::npos && colon < 9 ? kStart : kText;
    }
    case CompanionKind::kGlossary: return line_no_ > 3 && was_after_empty && !indented ? kStart : kText;
    case CompanionKind::kPlain: return kText;
  }
  return kText;
}

}  // namespace lst2html
