// What the edition knows of the whole list before it writes a page: one
// small record per entry (its divider key, page and title), where each
// table, section, volume and companion item lies, and the names of the
// categories and flags. Texts are not kept: pages are written as the list
// is read a second time.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lst2html/companions.h"

namespace lst2html {

// Pages 0-255 are the interrupts; then these.
constexpr uint16_t kOtherPage = 256;  // entries whose interrupt number cannot be read
constexpr uint16_t kNotesPage = 257;  // the list header and its "!" sections
constexpr uint16_t kFirstCompanionPage = 258;

struct Entry {
  char key[12];          // columns 11-22 of the divider line, "-" past its end
  uint16_t page = 0;
  uint16_t dup = 0;      // 0 for the first entry of its anchor on the page, else 2, 3, ...
  char category = '-';   // column 9
  std::string_view title;  // the title line as it stands (kept by the index)

  std::string_view ah() const { return {key + 2, 2}; }
  std::string_view al() const { return {key + 4, 2}; }
  std::string_view reg() const { return {key + 6, 2}; }
  std::string_view reg_value() const { return {key + 8, 4}; }
};

// Where a reference leads: a page and an anchor on it (empty: the top).
struct Target {
  uint16_t page = 0;
  std::string anchor;
};

struct Section {
  std::string name;
  std::string anchor;  // on the notes page
};

struct Volume {
  std::string file;  // as it is named on disk: "INTERRUP.B"
  Target start;
};

struct Item {
  uint16_t page;
  std::string anchor;
  std::string title;
  ItemKey key;
};

struct Companion {
  const CompanionFile* file;
  std::string path;   // as found on disk
  uint16_t page;
  bool divider_form = false;
};

struct EditionIndex {
  std::vector<Entry> entries;
  std::array<std::vector<uint32_t>, 257> by_page;  // entry numbers of each interrupt page
  // Where each table's caption is: by table_code() of its number.
  std::unordered_map<uint32_t, uint16_t> tables;
  std::vector<Section> sections;
  std::vector<Volume> volumes;
  std::vector<Companion> companions;
  std::vector<Item> items;
  std::string header_title;                        // first line of the list header
  std::array<std::string, 256> overview;           // "INT 21 - DOS FUNCTION CALLS"
  std::array<std::string, 128> category_names;     // from the CATEGORIES section
  std::array<std::string, 128> category_keys;      // from CATEGORY.KEY and CATEGORYKEYS
  std::array<std::string, 128> flag_texts;         // from the FLAGS section

  // Takes an entry read in the first pass; its title is copied.
  void add_entry(Entry e);
  // Numbers the entries whose anchors repeat on a page and sorts them by
  // function for the lookups below. Called once all entries are in.
  void finish();

  // Entry numbers, in list order.
  struct Run {
    const std::pair<uint32_t, uint32_t>* first = nullptr;
    const std::pair<uint32_t, uint32_t>* last = nullptr;
    size_t size() const { return size_t(last - first); }
    uint32_t operator[](size_t i) const { return first[i].second; }
  };
  // The entries of one interrupt page with one value of AH (and of AL; 256
  // stands for "--", -1 for any value). AH 256 with AL 256: the entries of
  // the whole interrupt.
  Run with_function(uint16_t page, int ah, int al) const;

  // An anchor not yet used on `page`: `stem`, else `stem` + ".2", ".3", ...
  // Returns the number appended (0 for none).
  uint16_t claim_anchor(uint16_t page, const std::string& stem);
  const Companion* companion(CompanionKind kind) const;

 private:
  std::unordered_map<std::string, uint16_t> used_anchors_;
  std::vector<std::string> page_files_;  // by page, once finish() has run
  friend std::string page_file(const EditionIndex& ix, uint16_t page);
  friend void append_page_file(std::string& out, const EditionIndex& ix, uint16_t page);
  // Per interrupt page: (function code, entry number), sorted.
  std::array<std::vector<std::pair<uint32_t, uint32_t>>, 257> functions_;
  // Where the codes of each AH (0-256) begin in functions_ of a page.
  std::array<std::vector<uint32_t>, 257> ah_starts_;
  // Titles, in blocks that never move.
  std::vector<std::unique_ptr<char[]>> title_blocks_;
  size_t block_left_ = 0;
};

// "int-21.html", "int-other.html", "notes.html", or the companion's page.
std::string page_file(const EditionIndex& ix, uint16_t page);
// The same, appended to `out` without a copy once finish() has run.
void append_page_file(std::string& out, const EditionIndex& ix, uint16_t page);
// The heading of an interrupt page: its overview title, else "INT 21".
std::string page_title(const EditionIndex& ix, uint16_t page);

// "21-4C--" (the interrupt, "-", AH and AL, then the further register and
// its value when the divider names one), with ".2" etc. for repeats.
std::string entry_anchor(const Entry& e);
void append_entry_anchor(std::string& out, const Entry& e);
std::string entry_anchor_stem(const char key[12]);
// The registers of the key as a SeeAlso names them: "AH=4Ch", "AX=4B00h",
// "AH=59h/BX=0000h"; empty for an entry of the whole interrupt.
std::string register_text(const Entry& e);

// The href of `t` from a page: "#a" on the same page, "int-21.html#a" else.
std::string href(const EditionIndex& ix, const Target& t, uint16_t from_page);
void append_href(std::string& out, const EditionIndex& ix, const Target& t, uint16_t from_page);
// The same for an entry, without building its Target.
void append_entry_href(std::string& out, const EditionIndex& ix, const Entry& e, uint16_t from_page);

// A table number ("01234", "0123", "M0001") as one number, and its anchor.
uint32_t table_code(std::string_view number);
std::string table_anchor(std::string_view number);

// Two hex digits ("21", case as given) read as a number, or -1.
int hex2_value(std::string_view s);

}  // namespace lst2html
