/*
 * Turns the list, replayed as calls, into HTML pages, pairing each call with the index by
 * position. The order is begin, then volume, section, entry and text as the list is read, then
 * finish; three counters walk the index, and list_changed is set when the reading no longer agrees
 * with it. Text goes to the notes page, open throughout, or to the current interrupt page, as
 * on_notes_ says. An interrupt page can be closed and later reopened for appending. Companion
 * files are read and written separately, one page each.
 */
#include "lst2html/page_writer.h"

#include "listformat/line_kinds.h"
#include "lst2html/companions.h"
#include "lst2html/html_text.h"
#include "lst2html/page_frame.h"
#include "platform/text_input.h"

namespace lst2html {

namespace {

const std::string& name_of(const std::array<std::string, 128>& table, char c) {
  // The mask keeps the index inside the 128 slots for any byte, also where char is signed.
  return table[static_cast<unsigned char>(c) & 0x7F];
}

// The line under an entry's heading: its registers, category and flags.
void append_entry_meta(std::string& out, const EditionIndex& ix, const Entry& e) {
  size_t start = out.size();
  out += "<p class=\"meta\">";
  // The length after the opening tag tells part whether a separator is due, and tells the end of
  // the function whether anything was added.
  size_t empty = out.size();
  auto part = [&](const char* what, char key, const std::string& name) {
    if (out.size() != empty) out += " · ";
    out += what;
    append_html(out, std::string_view(&key, 1));
    if (name.empty()) return;
    out += " (";
    append_html(out, name);
    out += ')';
  };
  std::string regs = register_text(e);
  if (!regs.empty()) {
    out += "<code>";
    append_html(out, regs);
    out += "</code>";
  }
  if (e.category != '-') {
    const std::string& name = name_of(ix.category_names, e.category);
    part("category ", e.category, name.empty() ? name_of(ix.category_keys, e.category) : name);
  }
  // Flag characters stand between the number and the "-" of the title.
  std::string_view t(e.title);
  // Starts at index 7, just after "INT 21 ". In "INT 21 U - X" that is "U", a flag, and the scan
  // stops at the "-"; in "INT 21 - X" it stops at once.
  for (size_t c = 8; c <= t.size() && t[c - 1] != '-'; ++c) {
    char f = t[c - 1];
    if (f != ' ' && f != '\t') part("flag ", f, name_of(ix.flag_texts, f));
  }
  // With no registers, category or flags, the opened paragraph is taken back.
  if (out.size() == empty) out.resize(start);
  else out += "</p>\n";
}

std::string toc_item(const std::string& href, const std::string& label, std::string_view rest) {
  std::string li = "<li><a href=\"" + href + "\">" + label + "</a>";
  if (!rest.empty()) li += " " + html(rest);
  return li + "</li>\n";
}

std::string int_label(int page) {
  static const char kHex[] = "0123456789ABCDEF";
  // The two digits come from the high and low four bits: page 33 is 2 and 1, "INT 21". The check
  // keeps both inside kHex.
  if (page < 0 || page > 255) return "INT ??";
  return std::string("INT ") + kHex[page >> 4] + kHex[page & 15];
}

}  // namespace

std::string_view title_description(std::string_view title) {
  // A title without "- " is returned whole. The result is a view into the argument and lives no
  // longer than it.
  size_t dash = title.find("- ");
  return dash == std::string_view::npos ? title : title.substr(dash + 2);
}

PageWriter::PageWriter(const EditionIndex& ix, OutputFiles& files, Linker& linker, std::string source,
                       Progress progress)
    : ix_(ix), files_(files), linker_(linker), source_(std::move(source)), progress_(std::move(progress)) {}

void PageWriter::write(std::string_view html) {
  (on_notes_ ? notes_ : page_).write(html);
}

void PageWriter::begin() {
  files_.open(notes_, page_file(ix_, kNotesPage), false);
  ++pages;
  std::string h = page_head(html(page_title(ix_, kNotesPage)) + " — " + html(ix_.header_title));
  h += "<h1>" + html(page_title(ix_, kNotesPage)) + "</h1>\n<nav class=\"toc\" aria-label=\"Sections\"><ol>\n";
  h += toc_item("#header", "The list header", "");
  // The contents are written from the index before any section has been read; the links work
  // because section later uses the same anchors.
  for (const Section& s : ix_.sections) h += toc_item("#" + s.anchor, html(s.name), "");
  h += "</ol></nav>\n<section class=\"note\" id=\"header\">\n<h2>The list header</h2>\n<pre>\n";
  notes_.write(h);
  on_notes_ = true;
  block_open_ = true;
  // The -1 says that no interrupt surrounds this text, so a reference giving only registers
  // resolves to nothing here.
  linker_.start_text(kNotesPage, -1);
}

void PageWriter::close_block() {
  if (block_open_) write("</pre>\n</section>\n");
  block_open_ = false;
}

void PageWriter::volume(const std::string& path) {
  size_t slash = path.rfind('/');
  file_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (volume_no_ >= ix_.volumes.size()) {
    list_changed = true;
    return;
  }
  const Volume& v = ix_.volumes[volume_no_++];
  // An empty span can stand inside an open pre block, so a volume may begin in the middle of a
  // text without breaking it.
  write("<span class=\"volume\" id=\"" + v.start.anchor + "\" title=\"" + html(v.file) + " begins here\"></span>");
  if (progress_) progress_(file_, entry_no_);
}

void PageWriter::section(std::string_view divider) {
  close_block();
  on_notes_ = true;
  if (section_no_ >= ix_.sections.size()) {
    list_changed = true;
    return;
  }
  // Sections before the first entry have no page to be mentioned on; later ones wait for the next
  // entry.
  if (entry_no_ > 0) notes_between_.push_back(section_no_);
  const Section& s = ix_.sections[section_no_++];
  (void)divider;
  write("<section class=\"note\" id=\"" + s.anchor + "\">\n<h2>" + html(s.name) + "</h2>\n<pre>\n");
  block_open_ = true;
  linker_.start_text(kNotesPage, -1);
}

void PageWriter::end_page(bool last) {
  if (page_no_ < 0) return;
  // The foot waits for the page's last entry. A page with three entries that is left after the
  // second is closed without it, to be appended to later.
  if (last || written_[size_t(page_no_)] == ix_.by_page[size_t(page_no_)].size()) page_.write(page_foot(source_));
  files_.close(page_);
  page_no_ = -1;
}

void PageWriter::switch_page(uint16_t page) {
  if (page_no_ == page) return;
  end_page(false);
  page_no_ = page;
  // The first visit creates the page with its head and contents; a later one appends and must not
  // write them again.
  bool again = begun_[page];
  begun_[page] = true;
  files_.open(page_, page_file(ix_, page), again);
  if (again) return;
  ++pages;
  std::string nav;
  // The neighbouring interrupts that have pages.
  for (int p = int(page) - 1; p >= 0 && page < 256; --p) {
    if (ix_.by_page[size_t(p)].empty()) continue;
    nav += " <a rel=\"prev\" href=\"" + page_file(ix_, uint16_t(p)) + "\">" + int_label(p) + "</a>";
    break;
  }
  for (int p = int(page) + 1; p < 256 && page < 256; ++p) {
    if (ix_.by_page[size_t(p)].empty()) continue;
    nav += " <a rel=\"next\" href=\"" + page_file(ix_, uint16_t(p)) + "\">" + int_label(p) + "</a>";
    break;
  }
  std::string title = html(page_title(ix_, page));
  const std::vector<uint32_t>& list = ix_.by_page[page];
  std::string h = page_head(title, nav);
  h += "<h1>" + title + "</h1>\n<p class=\"count\">" + std::to_string(list.size()) +
       (list.size() == 1 ? " entry" : " entries") + "</p>\n<nav class=\"toc\" aria-label=\"Entries\"><ol>\n";
  // The contents list the page's entries from the index, including those whose text is still to
  // come.
  for (uint32_t i : list) {
    const Entry& e = ix_.entries[i];
    std::string regs = register_text(e);
    h += "<li><a href=\"";
    append_entry_href(h, ix_, e, page);
    h += "\">";
    append_html(h, regs.empty() ? (page < 256 ? int_label(page) : std::string("INT")) : regs);
    h += "</a> ";
    append_html(h, title_description(e.title));
    h += "</li>\n";
  }
  h += "</ol></nav>\n";
  page_.write(h);
}

void PageWriter::entry(std::string_view divider, std::string_view title) {
  close_block();
  if (entry_no_ >= ix_.entries.size()) {
    list_changed = true;
    on_notes_ = true;
    return;
  }
  const Entry& e = ix_.entries[entry_no_++];
  // The heading just read is made into an entry again and compared with the indexed one. A
  // difference is only recorded; the page keeps the indexed title and anchor, which other pages
  // link to.
  Entry again = make_entry(divider, title);
  if (std::string_view(again.key, 12) != std::string_view(e.key, 12) || again.title != e.title) list_changed = true;
  switch_page(e.page);
  ++written_[e.page];
  on_notes_ = false;
  // These pointers need the new entry's page open and its section not yet begun, so they stand
  // between switch_page and the heading.
  for (size_t n : notes_between_) {
    const Section& s = ix_.sections[n];
    page_.write("<p class=\"note-link\">The list has a note here: <a href=\"notes.html#" + s.anchor + "\">" +
                html(s.name) + "</a></p>\n");
  }
  notes_between_.clear();
  std::string a = entry_anchor(e);
  buf_.assign("<section class=\"entry\" id=\"").append(a).append("\">\n<h2><a href=\"#").append(a).append("\">");
  append_html(buf_, e.title);
  buf_ += "</a></h2>\n";
  append_entry_meta(buf_, ix_, e);
  buf_ += "<pre>\n";
  write(buf_);
  block_open_ = true;
  linker_.start_text(e.page, e.page < 256 ? int(e.page) : -1);
  if (progress_ && entry_no_ % 1024 == 0) progress_(file_, entry_no_);
}

void PageWriter::text(std::string_view line) {
  PageFile& f = on_notes_ ? notes_ : page_;
  // A line of megabytes (a file that is no list) goes out in pieces, so
  // that its HTML is never held whole.
  constexpr size_t kPiece = 1 << 16;
  // A line of 150000 characters goes out as 65536, 65536 and 18928. The newline follows the last
  // piece alone, so it remains one line.
  while (line.size() > kPiece) {
    linker_.line(line.substr(0, kPiece), f.text);
    f.spill();
    line.remove_prefix(kPiece);
  }
  linker_.line(line, f.text);
  f.text += '\n';
  f.spill();
}

void PageWriter::finish() {
  close_block();
  end_page(true);
  if (entry_no_ != ix_.entries.size()) list_changed = true;
  // Pages left for entries that never came back still get their end.
  for (uint16_t p = 0; p < 257; ++p) {
    if (!begun_[p] || written_[p] == ix_.by_page[p].size()) continue;
    files_.open(page_, page_file(ix_, p), true);
    page_.write(page_foot(source_));
    files_.close(page_);
  }
  notes_.write(page_foot(source_));
  files_.close(notes_);
}

void write_companion_page(const EditionIndex& ix, const Companion& c, OutputFiles& files, Linker& linker) {
  PageFile f;
  files.open(f, c.file->page, false);
  std::string title = html(page_title(ix, c.page));
  std::string h = page_head(title);
  h += "<h1>" + title + "</h1>\n";
  std::vector<const Item*> items;
  // The items keep their index order, which the reading below relies on.
  for (const Item& item : ix.items)
    if (item.page == c.page) items.push_back(&item);
  if (!items.empty()) {
    h += "<nav class=\"toc\" aria-label=\"Items\"><ol>\n";
    for (const Item* item : items) h += toc_item("#" + item->anchor, html(item->title), "");
    h += "</ol></nav>\n";
  }
  h += "<section class=\"item\" id=\"head\">\n<pre>\n";
  f.write(h);
  linker.start_text(c.page, -1);
  platform::TextInput in;
  std::string scratch, buf;
  std::string_view l;
  size_t next = 0;
  ItemSplitter split(c.file->kind, c.divider_form);
  // A file that cannot be opened still gets its page, with the contents and an empty first
  // section.
  if (in.open(c.path) == 0) {
    while (in.read_line_view(l, scratch)) {
      ItemSplitter::Verdict v = split.next(l);
      if (v == ItemSplitter::kHidden) continue;
      buf.clear();
      // Starts and items are paired by order: the nth start takes the nth anchor. A start beyond
      // the indexed items opens no section, and its text joins the one before.
      if (v == ItemSplitter::kStart && next < items.size()) {
        buf = "</pre>\n</section>\n<section class=\"item\" id=\"" + items[next++]->anchor + "\">\n<pre>\n";
        // Resets the linker, so a "SeeAlso:" list at the end of one item cannot run on into the
        // next.
        linker.start_text(c.page, -1);
      }
      linker.line(l, buf);
      buf += '\n';
      f.write(buf);
    }
  }
  f.write("</pre>\n</section>\n" + page_foot(c.file->name));
  files.close(f);
}

}  // namespace lst2html
