/*
 * Keeps one record per list entry and works out page files, anchors and links from them. While the
 * list is read, add_entry() stores records and claim_anchor() hands out other anchor names.
 * finish() then derives the file names, the repeat numbers and the sorted function table that
 * with_function() searches, so it must run after the last entry and companion are in. Entry links
 * and entry anchors both go through append_anchor(), which keeps their spelling alike.
 */
#include "lst2html/edition_index.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace lst2html {

// The page is part of the map key, so equal stems on different pages do not meet. A suffixed name
// is claimed as a stem too: after "x" twice, "x.2" is taken, and a later stem "x.2" becomes
// "x.2.2".
uint16_t EditionIndex::claim_anchor(uint16_t page, const std::string& stem) {
  std::string slot = std::to_string(page) + ' ' + stem;
  // The reference outlives the emplace below, as an unordered_map does not move its elements when
  // it grows. It keeps the last number tried, so the next claim goes on from there.
  uint16_t& seen = used_anchors_[slot];
  ++seen;
  if (seen == 1) return 0;
  // "21-4C--.2" must not be taken already by an entry whose stem ends so.
  for (;;) {
    std::string again = slot + "." + std::to_string(seen);
    if (used_anchors_.emplace(again, 1).second) return seen;
    ++seen;
  }
}

namespace {
// AL fills the low nine bits, raised by one: -1 becomes 0, 0-255 become 1-256, and 256 becomes
// 257. AH 4Ch with any AL is 76 * 512 = 38912; with "--" it is 39169.
uint32_t function_code(int ah, int al) { return uint32_t(ah) << 9 | uint32_t(al + 1); }
constexpr size_t kTitleBlock = 1 << 16;
}  // namespace

void EditionIndex::add_entry(Entry e) {
  std::string_view t = e.title;
  if (t.size() > block_left_) {
    size_t size = std::max(kTitleBlock, t.size());
    title_blocks_.emplace_back(new char[size]);
    block_left_ = size;
  }
  // The free part begins at kTitleBlock - block_left_: after a first title of 40 bytes, 65536 -
  // 65496 = 40. A title of kTitleBlock bytes or more has a new block of just its size, so it
  // starts at 0 and leaves nothing over.
  char* at = title_blocks_.back().get() + (kTitleBlock > t.size() ? kTitleBlock - block_left_ : 0);
  if (!t.empty()) std::memcpy(at, t.data(), t.size());
  block_left_ -= t.size();
  e.title = std::string_view(at, t.size());
  // The entry's number is its place in entries, so it is taken before the push_back.
  by_page[e.page].push_back(uint32_t(entries.size()));
  entries.push_back(e);
}

void EditionIndex::finish() {
  // While this vector is being filled, page_file() finds the page past its end and works the name
  // out. Without the clear, a second call would append the old names again.
  page_files_.clear();
  for (uint16_t p = 0; p < kFirstCompanionPage + companions.size(); ++p) page_files_.push_back(page_file(*this, p));
  for (uint16_t page = 0; page < by_page.size(); ++page) {
    const std::vector<uint32_t>& list = by_page[page];
    // Repeated anchors: the second of a stem gets ".2", and so on.
    std::vector<std::pair<std::string, uint32_t>> stems;
    stems.reserve(list.size());
    // Stems are compared, not keys: append_anchor() writes "_" for odd bytes, so different keys
    // can share one stem.
    for (uint32_t i : list) stems.emplace_back(entry_anchor_stem(entries[i].key), i);
    // Stable, so equal stems stay in list order: three entries "21-4C--" get dup 0, 2 and 3.
    std::stable_sort(stems.begin(), stems.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 1, run = 1; k < stems.size(); ++k) {
      run = stems[k].first == stems[k - 1].first ? run + 1 : 1;
      if (run > 1) entries[stems[k].second].dup = uint16_t(std::min<size_t>(run, 65535));
    }
    std::vector<std::pair<uint32_t, uint32_t>>& f = functions_[page];
    f.clear();
    for (uint32_t i : list) {
      const Entry& e = entries[i];
      int ah = hex2_value(e.ah()), al = hex2_value(e.al());
      if (ah >= 0) {
        // Filed under "any AL" as well as under its own AL, so either question is answered by one
        // unbroken run.
        f.emplace_back(function_code(ah, -1), i);
        f.emplace_back(function_code(ah, al < 0 && e.al() == "--" ? 256 : al), i);
      } else if (e.ah() == "--" && e.al() == "--") {
        f.emplace_back(function_code(256, 256), i);
      }
    }
    // Entry numbers break ties, which puts the run of one code in list order.
    std::sort(f.begin(), f.end());
    std::vector<uint32_t>& starts = ah_starts_[page];
    // Counts go one place to the right, so after summing, starts[ah] is the first slot of that AH
    // and starts[ah + 1] its end. The 258th place gives AH 256 an end too.
    starts.assign(258, 0);
    for (const auto& slot : f) ++starts[(slot.first >> 9) + 1];
    for (size_t ah = 1; ah < starts.size(); ++ah) starts[ah] += starts[ah - 1];
  }
}

// Takes the slots of one AH from ah_starts_ and searches them by code. page and ah index directly,
// so both must lie in 0-256. The run points into functions_ and holds only until finish() runs
// again.
EditionIndex::Run EditionIndex::with_function(uint16_t page, int ah, int al) const {
  Run r;
  const auto& f = functions_[page];
  // Covers a call before finish() too, when ah_starts_ has nothing to index.
  if (f.empty()) return r;
  uint32_t code = function_code(ah, al);
  const auto* p = f.data() + ah_starts_[page][size_t(ah)];
  const auto* end = f.data() + ah_starts_[page][size_t(ah) + 1];
  auto by_code = [](const std::pair<uint32_t, uint32_t>& slot, uint32_t c) { return slot.first < c; };
  r.first = std::lower_bound(p, end, code, by_code);
  r.last = std::lower_bound(r.first, end, code + 1, by_code);
  return r;
}

const Companion* EditionIndex::companion(CompanionKind kind) const {
  for (const Companion& c : companions)
    if (c.file->kind == kind) return &c;
  return nullptr;
}

std::string page_file(const EditionIndex& ix, uint16_t page) {
  if (page < ix.page_files_.size()) return ix.page_files_[page];
  if (page < 256) {
    char name[16];
    std::snprintf(name, sizeof name, "int-%02x.html", page);
    return name;
  }
  if (page == kOtherPage) return "int-other.html";
  if (page == kNotesPage) return "notes.html";
  for (const Companion& c : ix.companions)
    if (c.page == page) return c.file->page;
  return "index.html";
}

std::string page_title(const EditionIndex& ix, uint16_t page) {
  if (page < 256) {
    if (!ix.overview[page].empty()) return ix.overview[page];
    char name[8];
    std::snprintf(name, sizeof name, "INT %02X", page);
    return name;
  }
  if (page == kOtherPage) return "Entries without an interrupt number";
  if (page == kNotesPage) return "The list header and notes";
  for (const Companion& c : ix.companions)
    if (c.page == page) return std::string(c.file->name) + ": " + c.file->title;
  return "";
}

namespace {
// "214C--------" becomes "21-4C--": the cut stops at seven characters, so AH and AL stay even when
// they are "--". The longest result is 13 characters, "." and five digits, 19 in all.
void append_anchor(std::string& a, const char key[12], uint16_t dup) {
  // Made on the stack and appended once: every link and entry needs one.
  char anchor[32];
  std::memcpy(anchor, key, 2);
  anchor[2] = '-';
  std::memcpy(anchor + 3, key + 2, 10);
  size_t n = 13;  // the key's last six columns without their final "-"s
  while (n > 7 && anchor[n - 1] == '-') --n;
  // Divider columns of a damaged list may hold anything.
  for (size_t i = 0; i < n; ++i) {
    char c = anchor[i];
    bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
    if (!ok) anchor[i] = '_';
  }
  if (dup) {
    anchor[n++] = '.';
    n = size_t(std::to_chars(anchor + n, anchor + sizeof anchor, dup).ptr - anchor);
  }
  a.append(anchor, n);
}
}  // namespace

std::string entry_anchor_stem(const char key[12]) {
  std::string a;
  append_anchor(a, key, 0);
  return a;
}

std::string entry_anchor(const Entry& e) {
  std::string a;
  append_anchor(a, e.key, e.dup);
  return a;
}

void append_entry_anchor(std::string& out, const Entry& e) { append_anchor(out, e.key, e.dup); }

void append_page_file(std::string& out, const EditionIndex& ix, uint16_t page) {
  if (page < ix.page_files_.size()) out += ix.page_files_[page];
  else out += page_file(ix, page);
}

void append_entry_href(std::string& out, const EditionIndex& ix, const Entry& e, uint16_t from_page) {
  if (e.page != from_page) append_page_file(out, ix, e.page);
  out += '#';
  append_anchor(out, e.key, e.dup);
}

namespace {
bool is_hex_field(std::string_view f) {
  for (char c : f)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

std::string register_text(const Entry& e) {
  // At most "AX=4B00h/BX=0000h": made on the stack, for every entry twice.
  char r[24];
  size_t n = 0;
  auto put = [&](std::string_view part) {
    std::memcpy(r + n, part.data(), part.size());
    n += part.size();
  };
  // "--" is not hex and drops out: 4B and 00 give "AX=4B00h", 59 and "--" give "AH=59h".
  bool ah = is_hex_field(e.ah()), al = is_hex_field(e.al());
  if (ah || al) {
    put(ah && al ? "AX=" : ah ? "AH=" : "AL=");
    if (ah) put(e.ah());
    if (al) put(e.al());
    put("h");
  }
  std::string_view reg = e.reg(), value = e.reg_value();
  if (reg != "--" && reg.find('-') == std::string_view::npos) {
    // The value ends at its first "-", so "01--" gives 01. An empty text passes is_hex_field(),
    // hence the extra test below.
    size_t digits = value.find('-');
    std::string_view v = value.substr(0, digits);
    if (!v.empty() && is_hex_field(v)) {
      if (n) put("/");
      put(reg);
      put("=");
      put(v);
      put("h");
    }
  }
  return std::string(r, n);
}

void append_href(std::string& out, const EditionIndex& ix, const Target& t, uint16_t from_page) {
  // Without an anchor the file name is written even for the same page, or the href would be empty.
  if (t.page != from_page || t.anchor.empty()) append_page_file(out, ix, t.page);
  if (!t.anchor.empty()) {
    out += '#';
    out += t.anchor;
  }
}

std::string href(const EditionIndex& ix, const Target& t, uint16_t from_page) {
  std::string h;
  append_href(h, ix, t, from_page);
  return h;
}

// The digit count is part of the code, so leading zeros matter: "01234" is 5 * 2^20 + 1234 =
// 5244114, "1234" is 4195538. Expects only digits after the letter, and a value below 2^20 to stay
// clear of the count; six digits fit.
uint32_t table_code(std::string_view number) {
  uint32_t letter = 0;
  if (!number.empty() && number[0] >= 'A' && number[0] <= 'Z') {
    letter = uint32_t(number[0] - 'A' + 1);
    number.remove_prefix(1);
  }
  uint32_t value = 0;
  for (char c : number) value = value * 10 + uint32_t(c - '0');
  return letter << 24 | uint32_t(number.size()) << 20 | value;
}

std::string table_anchor(std::string_view number) { return "T" + std::string(number); }

// The -1 lets callers tell "--" or a field of the wrong length from a real 00.
int hex2_value(std::string_view s) {
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (s.size() != 2) return -1;
  int hi = digit(s[0]), lo = digit(s[1]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

}  // namespace lst2html
