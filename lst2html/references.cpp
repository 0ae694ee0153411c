/*
 * Finds cross-references in the list's text, resolves them against the index and writes them as
 * links. Linker::line splits a line at "SeeAlso:": body scans what comes before for table numbers,
 * interrupts and file names, and see_also_items takes the rest as comma-separated items. A
 * reference becomes a Ref, made of views into the line, which link resolves and appends as HTML.
 * start_text has to come before the lines of each new text, because it sets the page and interrupt
 * that incomplete references are read against. parse_reference and resolve offer the same parsing
 * and lookup with owned strings.
 */
#include "lst2html/references.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "listformat/line_kinds.h"
#include "lst2html/html_text.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lst2html {

namespace {

using listformat::starts_with;

// ASCII classes by table: the body scan asks them of every character.
struct CharClasses {
  // starts is a first filter for the scan in body; a character that passes it still has to begin a
  // full pattern.
  bool alnum[256] = {}, hex[256] = {}, starts[256] = {};
  CharClasses() {
    for (int c = 0; c < 256; ++c) {
      alnum[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      hex[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    }
    // What a reference or a file name in running text can begin with.
    for (char c : std::string_view("#(IiMmPpCcGgOoFfBb8")) starts[static_cast<unsigned char>(c)] = true;
  }
};
const CharClasses kClasses;

bool is_alnum(char c) { return kClasses.alnum[static_cast<unsigned char>(c)]; }
bool is_hex(char c) { return kClasses.hex[static_cast<unsigned char>(c)]; }
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = upper(c);
  return u;
}

// Hex digits at `p` (at most `max`), then an optional "h".
size_t hex_run(std::string_view s, size_t p, size_t max) {
  // The limit also serves to catch numbers that are too long: a caller that wants two digits asks
  // for three and refuses a run of three.
  size_t q = p;
  while (q < s.size() && q - p < max && is_hex(s[q])) ++q;
  return q - p;
}
size_t skip_h(std::string_view s, size_t p) { return p < s.size() && (s[p] == 'h' || s[p] == 'H') ? p + 1 : p; }
bool word_ends(std::string_view s, size_t p) { return p >= s.size() || !is_alnum(s[p]); }

// Capitals by table, for the titles searched for quoted texts.
struct UpperTable {
  char of[256];
  UpperTable() {
    for (int c = 0; c < 256; ++c) of[c] = upper(char(c));
  }
};
const UpperTable kUpper;

bool contains_nocase(std::string_view hay, std::string_view needle) {
  // An empty text would be found in any title, so it counts as not found.
  if (needle.empty()) return false;
  auto up = [](char c) { return kUpper.of[static_cast<unsigned char>(c)]; };
  const char first = up(needle[0]);
  // Adding on the left avoids the unsigned wrap that hay.size() - needle.size() would give for a
  // needle longer than the title.
  for (size_t i = 0; i + needle.size() <= hay.size(); ++i) {
    if (up(hay[i]) != first) continue;
    size_t j = 1;
    while (j < needle.size() && up(hay[i + j]) == up(needle[j])) ++j;
    if (j == needle.size()) return true;
  }
  return false;
}

// '"text"' at `p`: the text, and `p` moved past the closing quote.
bool read_quote(std::string_view s, size_t& p, std::string_view& quote) {
  if (p >= s.size() || s[p] != '"') return false;
  size_t end = s.find('"', p + 1);
  // An unclosed or empty quote is refused with p unmoved, so the caller can go on from the same
  // place.
  if (end == std::string_view::npos || end == p + 1) return false;
  quote = s.substr(p + 1, end - p - 1);
  p = end + 1;
  return true;
}

// A table number: an optional capital letter and four or five digits.
size_t table_number(std::string_view s, size_t p) {
  size_t q = p;
  if (q < s.size() && s[q] >= 'A' && s[q] <= 'Z') ++q;
  size_t d = q;
  while (q < s.size() && q - d < 6 && std::isdigit(static_cast<unsigned char>(s[q]))) ++q;
  // Up to six digits are read so that a longer number is refused, not cut: "01378" and "D1234"
  // pass, "123456" and "1234a" give 0.
  if (q - d < 4 || q - d > 5 || !word_ends(s, q)) return 0;
  return q - p;
}

}  // namespace

// A reference as the linker works with it: the fields of a Reference as
// characters and views into the text it was read from, so that the many
// references of a list cost no strings.
struct Ref {
  Reference::Kind kind = Reference::kNone;
  int number = -1;
  // A "-" stands for a part not given. These fields have no terminating zero and are compared by
  // length.
  char ah[2] = {'-', '-'}, al[2] = {'-', '-'}, reg[2] = {'-', '-'};
  char reg_value[4] = {'-', '-', '-', '-'};
  std::string_view quote;
  std::string_view table;  // the table number
  char call[10] = {};      // CALL: "F000:XXXX"
  size_t call_size = 0;
  uint32_t value = 0;
  // How many characters of the text the reference took, a trailing "h" or quote included.
  size_t length = 0;
};

namespace {

bool none(const char (&field)[2]) { return field[0] == '-' && field[1] == '-'; }
bool same2(const char* a, const char* b) { return a[0] == b[0] && a[1] == b[1]; }

// Up to four hex digits (already checked) as a number.
uint32_t hex_value(std::string_view digits) {
  uint32_t v = 0;
  // Setting bit 20h lowers a letter, so both cases work: "4C" gives 4, then 4 * 16 + 12 = 76.
  for (char c : digits) v = v * 16 + uint32_t(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
  return v;
}

// Reads registers such as "AX=4B00h/BL=05", the first after a slash if an interrupt number came
// before. p moves on only when a whole register has been accepted, so whatever stops the loop
// stays outside the reference, its slash included. Returns whether any was read.
bool parse_registers(std::string_view s, size_t& p, Ref& r) {
  bool any = false, reg_taken = false;
  for (;;) {
    size_t q = p;
    if (any || r.number >= 0) {
      if (q >= s.size() || s[q] != '/') break;
      ++q;
    }
    // Up to three capitals are read, so "EAX=" is seen as a three-letter name and ends the list
    // below.
    size_t name = q;
    while (q < s.size() && q - name < 3 && s[q] >= 'A' && s[q] <= 'Z') ++q;
    if (q - name < 2 || q >= s.size() || s[q] != '=') break;
    std::string_view reg = s.substr(name, q - name);
    ++q;
    // Eight digits are the most that value can hold.
    size_t digits = hex_run(s, q, 8);
    if (digits == 0) break;
    char value[8];
    for (size_t i = 0; i < digits; ++i) value[i] = upper(s[q + i]);
    q = skip_h(s, q + digits);
    // A quote may follow the value directly, as in AH=4Ch"text"; any other letter or digit makes
    // it no register.
    if (!word_ends(s, q) && s[q] != '"') break;
    // One digit is padded with a zero.
    auto set_byte = [&](char (&field)[2]) {
      field[0] = digits == 2 ? value[0] : '0';
      field[1] = value[digits - 1];
    };
    if (reg == "AH" && digits <= 2) {
      set_byte(r.ah);
    } else if (reg == "AL" && digits <= 2) {
      set_byte(r.al);
    } else if (reg == "AX" && digits == 4) {
      // AX is split into its halves: 4B00 becomes AH 4B and AL 00, the form entry keys are
      // compared in.
      std::memcpy(r.ah, value, 2);
      std::memcpy(r.al, value + 2, 2);
    } else if (!reg_taken && reg.size() == 2 && (digits == 2 || digits == 4)) {
      std::memcpy(r.reg, reg.data(), 2);
      std::memcpy(r.reg_value, value, digits);
      if (digits == 2) r.reg_value[2] = r.reg_value[3] = '-';
      reg_taken = true;
    } else {
      break;
    }
    any = true;
    p = q;
  }
  return any;
}

// The entries of an interrupt page that a reference's registers fit.
bool fits(const Entry& e, const Ref& r) {
  // A part the reference leaves out is not compared. In the key, AH stands at 2, AL at 4, a
  // further register's name at 6 and its value at 8.
  if (!none(r.ah) && !same2(e.key + 2, r.ah)) return false;
  if (!none(r.al) && !same2(e.key + 4, r.al)) return false;
  if (!none(r.reg) && (!same2(e.key + 6, r.reg) || std::memcmp(e.key + 8, r.reg_value, 4) != 0)) return false;
  return true;
}
bool exact(const Entry& e, const Ref& r) {
  // Here a missing part has to be missing in the entry too, so AH=3D is not exact for an entry
  // that also has an AL. The register's value needs no look, since fits has compared it.
  return same2(e.key + 2, r.ah) && same2(e.key + 4, r.al) && same2(e.key + 6, r.reg);
}

// Entry numbers to look at: a run of the function index, or a whole page.
struct Candidates {
  EditionIndex::Run run;
  const std::vector<uint32_t>* page = nullptr;
  size_t size() const { return page ? page->size() : run.size(); }
  uint32_t operator[](size_t k) const { return page ? (*page)[k] : run[k]; }
};

// The entry a reference leads to; null with `page_only` set when it leads
// to the top of an interrupt page, and with it clear when to nothing.
const Entry* resolve_entry(const EditionIndex& ix, const Ref& r, int number, uint16_t& page_only) {
  page_only = 0xFFFF;
  // A number in the reference itself goes before that of the surrounding interrupt.
  int n = r.number >= 0 ? r.number : number;
  if (n < 0 || n > 255) return nullptr;
  const uint16_t page_no = uint16_t(n);
  const std::vector<uint32_t>& page = ix.by_page[page_no];
  // Most references name AH (and AL): only the entries of that function
  // need a look, and an exact one stands among those of its own key.
  auto candidates = [&](int al) {
    Candidates c;
    int ah = hex2_value(std::string_view(r.ah, 2));
    if (ah < 0 && al == 256 && none(r.al)) ah = 256;  // the entries of the whole interrupt
    if (ah < 0) c.page = &page;
    else c.run = ix.with_function(page_no, ah, al);
    return c;
  };
  int al = hex2_value(std::string_view(r.al, 2));
  // look holds what the reference may fit, own_key what can match it exactly. The two differ when
  // AL is not given, and the narrower one spares the exact search the rest.
  Candidates look = candidates(al >= 0 ? al : -1);
  Candidates own_key = candidates(al >= 0 ? al : 256);
  // The tries run from most to least telling: an entry whose title has the quoted text, an exact
  // match, then the first that fits. So AH=3D takes the entry for AH=3D alone even if one with
  // AL=00 stands before it.
  const Entry* pick = nullptr;
  for (size_t k = 0; !pick && !r.quote.empty() && k < look.size(); ++k) {
    const Entry& e = ix.entries[look[k]];
    if (fits(e, r) && contains_nocase(e.title, r.quote)) pick = &e;
  }
  for (size_t k = 0; !pick && k < own_key.size(); ++k) {
    const Entry& e = ix.entries[own_key[k]];
    if (fits(e, r) && exact(e, r)) pick = &e;
  }
  // Any entry fits a reference without registers, so the last loop would pick the first one of the
  // page; such a reference goes to the top of the page instead.
  bool whole_interrupt = none(r.ah) && none(r.al) && none(r.reg);
  if (!pick && whole_interrupt) {
    if (!page.empty()) page_only = page_no;
    return nullptr;
  }
  for (size_t k = 0; !pick && k < look.size(); ++k) {
    const Entry& e = ix.entries[look[k]];
    if (fits(e, r)) pick = &e;
  }
  return pick;
}

bool resolve_int(const EditionIndex& ix, const Ref& r, int number, Target& t) {
  uint16_t page_only;
  const Entry* e = resolve_entry(ix, r, number, page_only);
  // An empty anchor means the top of the page.
  if (e) t = {e->page, entry_anchor(*e)};
  else if (page_only != 0xFFFF) t = {page_only, ""};
  return e || page_only != 0xFFFF;
}

bool resolve_item(const EditionIndex& ix, const Ref& r, Target& t) {
  CompanionKind kind = r.kind == Reference::kPort   ? CompanionKind::kPorts
                       : r.kind == Reference::kMem  ? CompanionKind::kMemory
                       : r.kind == Reference::kCmos ? CompanionKind::kCmos
                       : r.kind == Reference::kCall ? CompanionKind::kFarCall
                                                    : CompanionKind::kOpcodes;
  const Companion* c = ix.companion(kind);
  // Without that companion file there is no page to link to, and the reference stays unresolved.
  if (!c) return false;
  const Item* best = nullptr;
  for (const Item& item : ix.items) {
    if (item.page != c->page) continue;
    const ItemKey& k = item.key;
    switch (r.kind) {
      // For port 61h, a range 60h-64h (width 4) wins over 60h-6Fh (width 15). Of equal widths the
      // first stays.
      case Reference::kPort:
      case Reference::kCmos:
        // The narrowest range that holds the value.
        if (k.has_range && k.lo <= r.value && r.value <= k.hi &&
            (!best || k.hi - k.lo < best->key.hi - best->key.lo))
          best = &item;
        break;
      // An address has to be the very start of an item; of several, the first is taken.
      case Reference::kMem:
        if (k.has_range && k.lo == r.value && !best) best = &item;
        break;
      // An "X" in the item's address stands for any character. "F000:E05B" matches both
      // "F000:XXXX" and "F000:E05B", and the one without a wildcard wins wherever it stands.
      case Reference::kCall: {
        if (k.text.size() != r.call_size) break;
        bool same = true, wild = false;
        for (size_t i = 0; i < k.text.size() && same; ++i) {
          if (k.text[i] == r.call[i]) continue;
          if (k.text[i] == 'X') wild = true;
          else same = false;
        }
        if (same && (!best || !wild)) best = &item;
        break;
      }
      // Opcodes have no number to compare, so the first item with the quoted text in its title is
      // taken.
      default:
        if (!best && contains_nocase(item.title, r.quote)) best = &item;
    }
  }
  if (!best) return false;
  t = {best->page, best->anchor};
  return true;
}


// Reads one reference at the very start of s. The kind is set last, after the whole form has been
// checked, so a Ref of kind kNone may hold leftovers in its other fields and callers have to look
// at kind first.
Ref parse_ref(std::string_view s) {
  Ref r;
  size_t p = 0;
  if (starts_with(s, "#")) {
    size_t n = table_number(s, 1);
    if (n == 0) return r;
    r.kind = Reference::kTable;
    r.table = s.substr(1, n);
    r.length = 1 + n;
    return r;
  }
  if (starts_with(s, "PORT ") || starts_with(s, "CMOS ")) {
    bool port = s[0] == 'P';
    p = 5;
    // A fifth digit is left unread and then fails word_ends, so "PORT 12345" is no reference.
    size_t digits = hex_run(s, p, port ? 4 : 2);
    if (digits == 0) return r;
    r.value = hex_value(s.substr(p, digits));
    p = skip_h(s, p + digits);
    if (!word_ends(s, p)) return r;
    r.kind = port ? Reference::kPort : Reference::kCmos;
    r.length = p;
    return r;
  }
  if (starts_with(s, "MEM ")) {
    p = 4;
    size_t seg = hex_run(s, p, 4);
    if (seg == 0) return r;
    uint32_t v = hex_value(s.substr(p, seg));
    p = skip_h(s, p + seg);
    if (p >= s.size() || s[p] != ':') return r;
    size_t off = hex_run(s, ++p, 4);
    if (off == 0) return r;
    // Segment and offset are packed side by side, not added up: "MEM 0040h:0017h" gives 00400017h.
    r.value = v << 16 | hex_value(s.substr(p, off));
    p = skip_h(s, p + off);
    if (!word_ends(s, p)) return r;
    r.kind = Reference::kMem;
    r.length = p;
    return r;
  }
  if (starts_with(s, "OPCODE ")) {
    p = 7;
    while (p < s.size() && s[p] == ' ') ++p;
    if (!read_quote(s, p, r.quote)) return r;
    r.kind = Reference::kOpcode;
    r.length = p;
    return r;
  }
  if (starts_with(s, "CALL ")) {
    p = 5;
    char key[9];
    for (int part = 0; part < 2; ++part) {
      size_t q = p;
      while (q < s.size() && q - p < 4 && (is_hex(s[q]) || s[q] == 'x' || s[q] == 'X')) ++q;
      if (q - p != 4) return r;
      // The halves land at 0 and 5 with the colon at 4 between them, so "f000h:e05bh" becomes
      // "F000:E05B", nine characters and no terminator.
      for (size_t i = 0; i < 4; ++i) key[5 * part + i] = upper(s[p + i]);
      p = skip_h(s, q);
      if (part == 0) {
        if (p >= s.size() || s[p] != ':') return r;
        key[4] = ':';
        ++p;
      }
    }
    if (!word_ends(s, p)) return r;
    r.kind = Reference::kCall;
    std::memcpy(r.call, key, 9);
    r.call_size = 9;
    r.length = p;
    return r;
  }
  if (starts_with(s, "INT ")) {
    // Asking for three digits and wanting two refuses "INT 213".
    if (hex_run(s, 4, 3) != 2) return r;
    r.number = int(hex_value(s.substr(4, 2)));
    p = skip_h(s, 6);
    if (!word_ends(s, p) && s[p] != '"') return r;
  }
  bool regs = parse_registers(s, p, r);
  // Without "INT" in front, as in "AH=4Ch", at least one register is needed; the interrupt then
  // comes from the surrounding text.
  if (r.number < 0 && !regs) return r;
  size_t q = p;
  if (read_quote(s, q, r.quote)) p = q;
  r.kind = Reference::kInt;
  r.length = p;
  return r;
}

// The Ref of a Reference, and back.
Ref to_ref(const Reference& x) {
  Ref r;
  r.kind = x.kind;
  r.number = x.number;
  auto field = [](char* to, const std::string& from, size_t n) {
    // A field of the wrong length is passed over and keeps its dashes, so it counts as not given.
    if (from.size() == n) std::memcpy(to, from.data(), n);
  };
  field(r.ah, x.ah, 2);
  field(r.al, x.al, 2);
  field(r.reg, x.reg, 2);
  field(r.reg_value, x.reg_value, 4);
  // The quote and table are views into x, which has to outlive the Ref.
  r.quote = x.quote;
  r.table = x.name;
  // A table number and a call address share the field name; the copy is cut to what call can hold,
  // as name may have any length.
  r.call_size = std::min<size_t>(x.name.size(), sizeof r.call);
  std::memcpy(r.call, x.name.data(), r.call_size);
  r.value = x.value;
  r.length = x.length;
  return r;
}

bool resolve_ref(const EditionIndex& ix, const Ref& r, int number, Target& target) {
  switch (r.kind) {
    case Reference::kNone: return false;
    case Reference::kInt: return resolve_int(ix, r, number, target);
    case Reference::kTable: {
      auto it = ix.tables.find(table_code(r.table));
      if (it == ix.tables.end()) return false;
      target = {it->second, table_anchor(r.table)};
      return true;
    }
    default: return resolve_item(ix, r, target);
  }
}

}  // namespace

Reference parse_reference(std::string_view s) {
  Ref r = parse_ref(s);
  // The strings are copied, so the result may outlive the text it was read from.
  Reference x;
  x.kind = r.kind;
  x.number = r.number;
  x.ah.assign(r.ah, 2);
  x.al.assign(r.al, 2);
  x.reg.assign(r.reg, 2);
  x.reg_value.assign(r.reg_value, 4);
  x.quote.assign(r.quote);
  if (r.kind == Reference::kTable) x.name.assign(r.table);
  if (r.kind == Reference::kCall) x.name.assign(r.call, r.call_size);
  x.value = r.value;
  x.length = r.length;
  return x;
}

bool resolve(const EditionIndex& ix, const Reference& r, int number, Target& target) {
  return resolve_ref(ix, to_ref(r), number, target);
}

void Linker::start_text(uint16_t page, int number) {
  page_ = page;
  number_ = number;
  // Otherwise an indented first line of the new text would be taken for a continued "SeeAlso:"
  // list of the last one.
  see_also_ = false;
}

void Linker::miss(std::string_view text) {
  ++unresolved;
  if (on_unresolved) on_unresolved(text, page_);
}

// Appends the link and returns true, or counts a miss, appends nothing and returns false. After a
// miss the caller has to write the text itself, or it would be lost from the page.
bool Linker::link(const Ref& r, std::string_view text, std::string& out) {
  if (r.kind == Reference::kTable) {
    // Tables, the next most linked, need none either.
    auto it = ix_.tables.find(table_code(r.table));
    if (it == ix_.tables.end()) {
      miss(text);
      return false;
    }
    ++links;
    out += "<a href=\"";
    // A table on the same page needs only the fragment.
    if (it->second != page_) append_page_file(out, ix_, it->second);
    // This has to agree with table_anchor, which body uses for the id at the caption.
    out += "#T";
    out += r.table;
    out += "\">";
    append_html(out, text);
    out += "</a>";
    return true;
  }
  // Entries, the most linked, need no Target built.
  uint16_t page_only = 0xFFFF;
  const Entry* e = r.kind == Reference::kInt ? resolve_entry(ix_, r, number_, page_only) : nullptr;
  Target t;
  // An interrupt reference was fully looked up just above, so resolve_ref is left for the other
  // kinds.
  bool found = e || page_only != 0xFFFF || (r.kind != Reference::kInt && resolve_ref(ix_, r, number_, t));
  if (!found) {
    miss(text);
    return false;
  }
  ++links;
  out += "<a href=\"";
  if (e) append_entry_href(out, ix_, *e, page_);
  else if (page_only != 0xFFFF) append_href(out, ix_, Target{page_only, ""}, page_);
  else append_href(out, ix_, t, page_);
  out += "\">";
  append_html(out, text);
  out += "</a>";
  return true;
}

// Returns where the "SeeAlso:" items of a line begin: 8 past the start of the word, 0 for a line
// that continues the list, or the line's length when it has none. A list continues while lines are
// indented and not blank; any other line ends it by clearing see_also.
size_t see_also_start(std::string_view text, bool& see_also) {
  size_t see = text.find("SeeAlso:");
  if (see != std::string_view::npos) {
    see_also = true;
    return see + 8;
  }
  bool continues = see_also && !text.empty() && (text[0] == ' ' || text[0] == '\t') &&
                   text.find_first_not_of(" \t") != std::string_view::npos;
  see_also = continues;
  return continues ? 0 : text.size();
}

std::string_view caption_at(std::string_view text, size_t p) {
  if (text.compare(p, 7, "(Table ") != 0) return {};
  size_t n = table_number(text, p + 7);
  if (n == 0 || p + 7 + n >= text.size() || text[p + 7 + n] != ')') return {};
  // In "(Table 01378)" the number starts at 7 and the closing bracket stands at 12; without that
  // bracket it is no caption.
  return text.substr(p + 7, n);
}

void Linker::line(std::string_view text, std::string& out) {
  size_t items = see_also_start(text, see_also_);
  body(text, 0, items, out);
  if (items < text.size() || see_also_) see_also_items(text, items, out);
}

void Linker::see_also_items(std::string_view text, size_t from, std::string& out) {
  size_t p = from;
  // Each character of the line is put out again, with spaces and commas left outside the links. In
  // AH=4Bh,INT 2F"a,b" the second comma is inside quotes, so there are two items.
  while (p < text.size()) {
    // An item runs to the next comma outside double quotes.
    size_t end = p;
    bool quoted = false;
    while (end < text.size() && (quoted || text[end] != ',')) {
      if (text[end] == '"') quoted = !quoted;
      ++end;
    }
    size_t b = p;
    while (b < end && (text[b] == ' ' || text[b] == '\t')) ++b;
    size_t e = end;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    append_html(out, text.substr(p, b - p));
    if (b < e) {
      std::string_view item = text.substr(b, e - b);
      Ref r = parse_ref(item);
      size_t done = 0;
      if (r.kind != Reference::kNone) {
        // Only the part that was read as a reference becomes a link; words after it in the same
        // item follow as plain text, and an unresolved reference stays plain too.
        if (link(r, item.substr(0, r.length), out)) done = r.length;
        else append_html(out, item.substr(0, r.length)), done = r.length;
      } else {
        // An item of no known form also counts as unresolved, and done stays 0 so that it is
        // written whole below.
        miss(item);
      }
      append_html(out, item.substr(done));
    }
    append_html(out, text.substr(e, end - e));
    if (end < text.size()) out += ',';
    p = end + 1;
  }
}

namespace {

// Names of companion files and volumes as the text mentions them: a word,
// a dot and an extension, checked against the names only when it has that
// shape.
bool file_name_at(std::string_view s, size_t p, size_t& len) {
  size_t dot = p;
  while (dot < s.size() && dot - p < 9 && is_alnum(s[dot])) ++dot;
  if (dot == p || dot >= s.size() || s[dot] != '.') return false;
  size_t end = dot + 1;
  while (end < s.size() && end - dot <= 4 && is_alnum(s[end])) ++end;
  if (end == dot + 1 || !word_ends(s, end)) return false;
  static const char* const kNames[] = {"INTERRUP.1ST", "INTERRUP.PRI", "INTERRUP.LST", "GLOSSARY.LST",
                                       "MEMORY.LST",   "PORTS.LST",    "CMOS.LST",     "86BUGS.LST",
                                       "OPCODES.LST",  "FARCALL.LST",  "BIBLIO.LST",   "CATEGORY.KEY",
                                       "OVERVIEW.LST"};
  // The string is built only after the shape has passed, since this is asked at many words of the
  // text.
  std::string name = upper(s.substr(p, end - p));
  // Set before the name is checked, so len has a meaning only when the result is true.
  len = end - p;
  for (const char* known : kNames)
    if (name == known) return true;
  // "INTERRUP.B": a volume.
  return name.size() == 10 && name.compare(0, 9, "INTERRUP.") == 0 && std::isalpha(static_cast<unsigned char>(name[9]));
}

Target file_target(const EditionIndex& ix, std::string_view name, bool& found) {
  std::string u = upper(name);
  found = true;
  for (const Companion& c : ix.companions)
    if (u == c.file->name) return {c.page, ""};
  for (const Volume& v : ix.volumes)
    if (u == upper(v.file)) return v.start;
  // A list split into volumes may have no file of this name, so the name leads to where the first
  // volume begins.
  if (u == "INTERRUP.LST" && !ix.volumes.empty()) return ix.volumes[0].start;
  found = false;
  return {};
}

}  // namespace

namespace {

// Which of the bytes that can lead a link a text holds, in one pass of
// sixteen bytes a step instead of a search for each.
constexpr unsigned kHash = 1, kParen = 2, kCapitalI = 4, kDot = 8;
unsigned leads_in(std::string_view text) {
#if defined(__SSE2__)
  __m128i hash = _mm_setzero_si128(), paren = hash, capital_i = hash, dot = hash;
  auto add = [&](__m128i v) {
    hash = _mm_or_si128(hash, _mm_cmpeq_epi8(v, _mm_set1_epi8('#')));
    paren = _mm_or_si128(paren, _mm_cmpeq_epi8(v, _mm_set1_epi8('(')));
    capital_i = _mm_or_si128(capital_i, _mm_cmpeq_epi8(v, _mm_set1_epi8('I')));
    dot = _mm_or_si128(dot, _mm_cmpeq_epi8(v, _mm_set1_epi8('.')));
  };
  // Twenty bytes are looked at as 0 to 15 and 4 to 19. Bytes seen twice do no harm, as the results
  // are ORed together. Shorter texts go to the plain loop below.
  if (text.size() >= 16) {
    const char* p = text.data();
    for (size_t i = 0; i + 16 <= text.size(); i += 16) add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
    // The last sixteen bytes again: the bytes after the text may not be there.
    add(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + text.size() - 16)));
    return (_mm_movemask_epi8(hash) ? kHash : 0) | (_mm_movemask_epi8(paren) ? kParen : 0) |
           (_mm_movemask_epi8(capital_i) ? kCapitalI : 0) | (_mm_movemask_epi8(dot) ? kDot : 0);
  }
#endif
  unsigned has = 0;
  for (char c : text) has |= c == '#' ? kHash : c == '(' ? kParen : c == 'I' ? kCapitalI : c == '.' ? kDot : 0;
  return has;
}

}  // namespace

void Linker::body(std::string_view text, size_t from, size_t to, std::string& out) {
  // Most lines hold nothing to link: a look for the marks of each kind
  // first spares them the scan.
  std::string_view part = text.substr(from, to - from);
  const unsigned has = leads_in(part);
  bool hash = has & kHash;
  bool paren = (has & kParen) && part.find("(Table ") != std::string_view::npos;
  bool ints = (has & kCapitalI) && part.find("INT ") != std::string_view::npos;
  bool names = has & kDot;
  if (!hash && !paren && !ints && !names) {
    append_html(out, part);
    return;
  }
  // Start of the text not yet written. Each link first flushes up to itself and then moves plain
  // past its end, so nothing is lost or written twice.
  size_t plain = from;
  auto flush = [&](size_t upto) {
    append_html(out, text.substr(plain, upto - plain));
  };
  // What may begin at i, linked; returns the last position it took (i
  // itself when nothing).
  auto step = [&](size_t i) -> size_t {
    char c = text[i];
    if (!kClasses.starts[static_cast<unsigned char>(c)]) return i;
    // A character whose kind of mark is missing from this line is passed over without a closer
    // look.
    if (c == '#' ? !hash : c == '(' ? !paren : !(ints || names)) return i;
    // A reference has to begin a word: the "INT " in "POINT 10" follows a letter and is left
    // alone.
    bool boundary = i == 0 || !is_alnum(text[i - 1]);
    if (c == '#' && boundary) {
      size_t n = table_number(text, i + 1);
      // The number must end within the part being scanned; what follows belongs to the "SeeAlso:"
      // items.
      if (n == 0 || i + 1 + n > to) return i;
      flush(i);
      Ref r;
      r.kind = Reference::kTable;
      r.table = text.substr(i + 1, n);
      if (!link(r, text.substr(i, n + 1), out)) append_html(out, text.substr(i, n + 1));
      i += n;
      plain = i + 1;
    } else if (c == '(') {
      std::string_view caption = caption_at(text.substr(0, to), i);
      if (caption.empty()) return i;
      size_t n = caption.size();
      uint32_t code = table_code(caption);
      auto it = ix_.tables.find(code);
      // An id may occur once in a page, so just the first caption on the table's own page gets it.
      // The insert stands last in the test so that a caption on another page does not use up the
      // table's turn.
      if (it == ix_.tables.end() || it->second != page_ || !placed_tables_.insert(code).second) return i;
      flush(i);
      out += "<span id=\"" + table_anchor(caption) + "\">";
      // The 8 are "(Table " and the closing bracket: with a five-digit number 13 characters are
      // written, and i moves on by 12, to the bracket.
      append_html(out, text.substr(i, n + 8));
      out += "</span>";
      i += n + 7;
      plain = i + 1;
    } else if (boundary && (c == 'I' || c == 'i' || c == 'M' || c == 'm' || c == 'P' || c == 'p' ||
                            c == 'C' || c == 'c' || c == '8' || c == 'G' || c == 'g' || c == 'O' ||
                            c == 'o' || c == 'F' || c == 'f' || c == 'B' || c == 'b')) {
      size_t len = 0;
      if (c == 'I' && text.compare(i, 4, "INT ") == 0) {
        // The substring ends at `to`, so the reference cannot reach into the "SeeAlso:" items.
        Ref r = parse_ref(text.substr(i, to - i));
        if (r.kind != Reference::kInt) return i;
        flush(i);
        std::string_view ref = text.substr(i, r.length);
        if (!link(r, ref, out)) append_html(out, ref);
        i += r.length - 1;
        plain = i + 1;
      } else if (names && file_name_at(text.substr(0, to), i, len)) {
        bool found;
        Target t = file_target(ix_, text.substr(i, len), found);
        // A name can be known and still have no page in this edition; it then stays plain text and
        // is not counted as unresolved.
        if (!found) return i;
        flush(i);
        ++links;
        out += "<a href=\"";
        append_href(out, ix_, t, page_);
        out += "\">";
        append_html(out, text.substr(i, len));
        out += "</a>";
        i += len - 1;
        plain = i + 1;
      }
    }
    return i;
  };
  if (ints || names) {
    // Interrupts and file names can begin at many letters, so each position is tried; step returns
    // the last one it used and ++i goes past it.
    for (size_t i = from; i < to; ++i) i = step(i);
  } else {
    // Only "#" and "(" can begin a link: from one to the next.
    size_t next_hash = hash ? text.find('#', from) : std::string_view::npos;
    size_t next_paren = paren ? text.find('(', from) : std::string_view::npos;
    for (;;) {
      size_t i = std::min(next_hash, next_paren);
      if (i >= to) break;
      // One past what step took, or past the mark itself when it led to nothing, so the loop moves
      // forward either way.
      size_t after = step(i) + 1;
      // A mark still ahead keeps its position; one that was passed, perhaps inside a link, is
      // searched for again.
      if (next_hash < after) next_hash = text.find('#', after);
      if (next_paren < after) next_paren = text.find('(', after);
    }
  }
  // Writes what follows the last link, or the whole part if there was none.
  flush(to);
}

}  // namespace lst2html
