#include "lst2html/edition_index.h"

#include <cctype>
#include <cstdio>

namespace lst2html {

uint16_t EditionIndex::claim_anchor(uint16_t page, const std::string& stem) {
  std::string slot = std::to_string(page) + ' ' + stem;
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
uint32_t function_slot(uint16_t page, int ah, int al) {
  return uint32_t(page) << 18 | uint32_t(ah) << 9 | uint32_t(al + 1);
}
}  // namespace

void EditionIndex::index_functions() {
  by_function_.clear();
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    int ah = hex2_value(e.ah());
    int al = hex2_value(e.al());
    if (ah < 0) {
      if (e.ah() == "--" && e.al() == "--") by_function_[function_slot(e.page, 256, 256)].push_back(i);
      continue;
    }
    by_function_[function_slot(e.page, ah, -1)].push_back(i);
    by_function_[function_slot(e.page, ah, al < 0 && e.al() == "--" ? 256 : al)].push_back(i);
  }
}

const std::vector<uint32_t>* EditionIndex::with_function(uint16_t page, int ah, int al) const {
  auto it = by_function_.find(function_slot(page, ah, al));
  return it == by_function_.end() ? nullptr : &it->second;
}

const Companion* EditionIndex::companion(CompanionKind kind) const {
  for (const Companion& c : companions)
    if (c.file->kind == kind) return &c;
  return nullptr;
}

std::string page_file(const EditionIndex& ix, uint16_t page) {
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

std::string entry_anchor_stem(const char key[12]) {
  std::string a(key, 2);
  a += '-';
  a.append(key + 2, 4);
  std::string_view rest(key + 6, 6);
  size_t last = rest.find_last_not_of('-');
  if (last != std::string_view::npos) a.append(rest.substr(0, last + 1));
  // Divider columns of a damaged list may hold anything.
  for (char& c : a)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
  return a;
}

std::string entry_anchor(const Entry& e) {
  std::string a = entry_anchor_stem(e.key);
  if (e.dup) a += "." + std::to_string(e.dup);
  return a;
}

namespace {
bool is_hex_field(std::string_view f) {
  for (char c : f)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

std::string register_text(const Entry& e) {
  std::string r;
  bool ah = is_hex_field(e.ah()), al = is_hex_field(e.al());
  if (ah && al) r = "AX=" + std::string(e.ah()) + std::string(e.al()) + "h";
  else if (ah) r = "AH=" + std::string(e.ah()) + "h";
  else if (al) r = "AL=" + std::string(e.al()) + "h";
  std::string_view reg = e.reg(), value = e.reg_value();
  if (reg != "--" && reg.find('-') == std::string_view::npos) {
    size_t digits = value.find('-');
    std::string_view v = value.substr(0, digits);
    if (!v.empty() && is_hex_field(v)) {
      if (!r.empty()) r += '/';
      r += std::string(reg) + "=" + std::string(v) + "h";
    }
  }
  return r;
}

std::string href(const EditionIndex& ix, const Target& t, uint16_t from_page) {
  if (t.page == from_page && !t.anchor.empty()) return "#" + t.anchor;
  std::string h = page_file(ix, t.page);
  if (!t.anchor.empty()) h += "#" + t.anchor;
  return h;
}

int hex2_value(std::string_view s) {
  if (s.size() != 2 || !std::isxdigit(static_cast<unsigned char>(s[0])) ||
      !std::isxdigit(static_cast<unsigned char>(s[1])))
    return -1;
  return std::stoi(std::string(s), nullptr, 16);
}

}  // namespace lst2html
