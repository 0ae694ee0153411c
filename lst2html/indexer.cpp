/*
 * Fills the edition index in the first pass. Indexer is called for each volume, section, entry and
 * line of the list; the calls share part_, page_ and see_also_, so a line of text is filed by the
 * part opened last. index_companions() does the like for the companion files, which take the page
 * numbers after the notes page. Both get names for repeated anchors from claim_anchor() and record
 * tables through index_captions().
 */
#include "lst2html/indexer.h"

#include <cctype>

#include "listformat/definitions.h"
#include "lst2html/references.h"
#include "platform/file_lookup.h"
#include "platform/text_input.h"

namespace lst2html {

namespace {

std::string base_name(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mask keeps the index within the 128 places: key byte C1h lands on 41h. A key defined twice
// keeps its last text.
void define_into(std::array<std::string, 128>& table, std::string_view line) {
  listformat::parse_definitions(line, [&](char key, std::string_view text) {
    table[static_cast<unsigned char>(key) & 0x7F] = std::string(text);
  });
}

std::string safe(std::string_view s) {
  std::string out;
  for (char c : s) out.push_back(std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_');
  return out;
}

}  // namespace

// The record's title is still a view of the caller's line, which must live until add_entry() has
// copied it.
Entry make_entry(std::string_view divider, std::string_view title) {
  Entry e;
  for (size_t c = 0; c < 12; ++c) {
    char k = listformat::column(divider, 11 + c, '-');
    e.key[c] = k >= 'a' && k <= 'z' ? char(k - 'a' + 'A') : k;
  }
  int n = hex2_value(std::string_view(e.key, 2));
  // The title stands in when the divider's number cannot be read: "INT 21" gives 21h. The key is
  // rewritten below so that anchor and page agree. substr() throws if the title has fewer than
  // four bytes.
  if (n < 0) n = hex2_value(title.substr(4, 2));
  if (n >= 0) {
    static const char kHex[] = "0123456789ABCDEF";
    e.key[0] = kHex[n >> 4];
    e.key[1] = kHex[n & 15];
    e.page = uint16_t(n);
  } else {
    e.page = kOtherPage;
  }
  e.category = listformat::column(divider, 9, '-');
  e.title = title;
  return e;
}

std::string section_anchor_stem(std::string_view name) { return "note-" + safe(name.substr(0, 40)); }

// "INT 21 - DOS FUNCTION CALLS" goes whole into overview[0x21]. Lines of another shape are passed
// over, and a later line for the same interrupt replaces the earlier.
void read_overview_line(EditionIndex& ix, std::string_view line) {
  if (line.size() < 7 || line.compare(0, 4, "INT ") != 0 || line[6] != ' ') return;
  int n = hex2_value(line.substr(4, 2));
  if (n >= 0) ix.overview[size_t(n)] = std::string(line);
}

// see_also carries over from line to line, so a caller keeps one flag through a part and clears it
// where the next begins.
void index_captions(EditionIndex& ix, std::string_view line, uint16_t page, bool& see_also) {
  size_t end = see_also_start(line, see_also);
  std::string_view body = line.substr(0, end);
  for (size_t p = body.find("(Table "); p != std::string_view::npos; p = body.find("(Table ", p + 1)) {
    std::string_view name = caption_at(body, p);
    // emplace() leaves a known number alone, so a table captioned twice is found on the page of
    // its first caption.
    if (!name.empty()) ix.tables.emplace(table_code(name), page);
  }
}

void Indexer::volume(const std::string& path) {
  file_ = base_name(path);
  // Skips the nine characters of "INTERRUP.": "INTERRUP.B" gives the anchor "vol-B",
  // "INTERRUP.LST" gives "vol-LST".
  std::string letter = file_.size() > 9 ? file_.substr(9) : file_;
  // page_ is still that of the part open when the file begins, so the mark lies on that page.
  Target at{page_, ""};
  at.anchor = "vol-" + safe(letter);
  if (uint16_t dup = ix_.claim_anchor(page_, at.anchor)) at.anchor += "." + std::to_string(dup);
  ix_.volumes.push_back({file_, at});
  if (progress_) progress_(file_, ix_.entries.size());
}

void Indexer::section(std::string_view divider) {
  part_ = Part::kSection;
  page_ = kNotesPage;
  see_also_ = false;
  section_ = listformat::section_name(divider);
  // Only the listed name falls back to "Note"; section_ stays as read, for text() to compare.
  std::string name = section_.empty() ? "Note" : section_;
  std::string anchor = section_anchor_stem(name);
  if (uint16_t dup = ix_.claim_anchor(kNotesPage, anchor)) anchor += "." + std::to_string(dup);
  ix_.sections.push_back({name, anchor});
}

void Indexer::entry(std::string_view divider, std::string_view title) {
  part_ = Part::kEntry;
  see_also_ = false;
  Entry e = make_entry(divider, title);
  // Set before the entry's text lines come, since text() files their captions under page_.
  page_ = e.page;
  ix_.add_entry(e);
  if (progress_ && ix_.entries.size() % 1024 == 0) progress_(file_, ix_.entries.size());
}

void Indexer::text(std::string_view line) {
  if (part_ == Part::kHeader && ix_.header_title.empty() && line.find_first_not_of(" \t") != std::string_view::npos)
    ix_.header_title = std::string(line.substr(line.find_first_not_of(" \t"), 160));
  if (part_ == Part::kSection) {
    if (section_ == "OVERVIEW") read_overview_line(ix_, line);
    else if (section_ == "CATEGORIES") define_into(ix_.category_names, line);
    else if (section_ == "CATEGORYKEYS") define_into(ix_.category_keys, line);
    else if (section_ == "FLAGS") define_into(ix_.flag_texts, line);
  }
  index_captions(ix_, line, page_, see_also_);
}

namespace {

// Calls `line` for every line of a file; the errno of a failure, else 0.
template <typename Line>
int read_lines(const std::string& path, Line&& line) {
  platform::TextInput in;
  int err = in.open(path);
  if (err != 0) return err;
  std::string scratch;
  std::string_view l;
  while (in.read_line_view(l, scratch)) line(l);
  return in.error();
}

}  // namespace

void index_companions(EditionIndex& ix, const std::string& dir,
                      const std::function<void(const std::string& path, int err)>& warn) {
  size_t count;
  const CompanionFile* files = companion_files(&count);
  for (size_t i = 0; i < count; ++i) {
    const CompanionFile& f = files[i];
    std::string path = platform::find_input_file(dir + f.name);
    // The number is used up only by the push_back at the end, so a skipped file leaves no gap and
    // finish() can count the pages through.
    Companion c{&f, path, uint16_t(kFirstCompanionPage + ix.companions.size())};
    bool dividers = false;
    // A reading of its own, because the splitter must know before the first line whether dividers
    // occur, and the first may stand far down.
    int err = read_lines(path, [&](std::string_view l) { dividers = dividers || is_item_divider(l); });
    if (err != 0) {
      // A missing file is normal and passed over in silence; other errors go to warn, if there is
      // one.
      if (err != ENOENT && err != ENOTDIR && warn) warn(path, err);
      continue;
    }
    c.divider_form = dividers && f.kind != CompanionKind::kPlain;
    ItemSplitter split(f.kind, c.divider_form);
    bool see_also = false;
    read_lines(path, [&](std::string_view l) {
      // These two come before the splitter's verdict, as a hidden line returns early.
      if (f.kind == CompanionKind::kPlain && std::string_view(f.name) == "CATEGORY.KEY") define_into(ix.category_keys, l);
      if (f.kind == CompanionKind::kPlain && std::string_view(f.name) == "OVERVIEW.LST") read_overview_line(ix, l);
      ItemSplitter::Verdict v = split.next(l);
      if (v == ItemSplitter::kHidden) return;
      if (v == ItemSplitter::kStart) {
        see_also = false;
        ItemKey key = item_key(f.kind, l);
        std::string anchor = item_anchor_stem(f.kind, l, key);
        if (uint16_t dup = ix.claim_anchor(c.page, anchor)) anchor += "." + std::to_string(dup);
        // On a blank line the search gives npos, on which substr() would throw; min() turns that
        // into an empty title.
        std::string_view title = l.substr(std::min(l.size(), l.find_first_not_of(" \t")));
        ix.items.push_back({c.page, anchor, std::string(title.substr(0, 120)), key});
      }
      index_captions(ix, l, c.page, see_also);
    });
    ix.companions.push_back(c);
  }
}

}  // namespace lst2html
