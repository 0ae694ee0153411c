/*
 * Produces the parts of the HTML edition that are not entry text: the style sheet, the search
 * script with its index, the search page and the index page. The first two are fixed text, while
 * the others are built as strings from the EditionIndex, which is only read. The parts are tied
 * together by names: the script expects the record layout that search_index_js writes and the
 * element ids that search_page emits, and the style sheet addresses classes used by both the pages
 * and the script. A name changed in one has to be changed in the others.
 */
#include "lst2html/assets.h"

#include <bitset>
#include <charconv>
#include <cstdio>

#include "lst2html/html_text.h"
#include "lst2html/page_frame.h"
#include "lst2html/page_writer.h"

namespace lst2html {

// Colours are set only as custom properties at the top, so the dark scheme redefines those and
// nothing else. The header bar sticks to the top of the window, and scroll-margin-top keeps a
// section reached by its anchor from ending up beneath it. Tabs in preformatted text are 8 columns
// wide. `.results`, `.more` and `a.active` style what the search script creates or marks.
const char* style_css() {
  return R"CSS(/* The edition of the interrupt list: plain pages, the list's text as it stands. */
:root { --fg: #1b1b1b; --bg: #fdfdfb; --muted: #5a5a5a; --link: #0645ad; --rule: #d8d8d0; --hl: #fff3c4; }
@media (prefers-color-scheme: dark) {
  :root { --fg: #e4e4e0; --bg: #16181a; --muted: #a0a0a0; --link: #8ab4f8; --rule: #3a3d40; --hl: #4a4020; }
}
* { box-sizing: border-box; }
body { margin: 0; color: var(--fg); background: var(--bg); font: 16px/1.45 system-ui, sans-serif; }
a { color: var(--link); }
main { max-width: 64rem; margin: 0 auto; padding: 0 1rem 3rem; }
header.bar { position: sticky; top: 0; z-index: 2; display: flex; flex-wrap: wrap; gap: .5rem 1.5rem;
  align-items: center; padding: .5rem 1rem; background: var(--bg); border-bottom: 1px solid var(--rule); }
header.bar nav a { margin-right: .75rem; }
form.search { position: relative; flex: 1 1 18rem; max-width: 32rem; margin: 0; }
form.search input { width: 100%; padding: .35rem .5rem; font: inherit; }
.results { position: absolute; left: 0; right: 0; max-height: 70vh; overflow-y: auto; background: var(--bg);
  border: 1px solid var(--rule); box-shadow: 0 4px 12px rgba(0,0,0,.2); }
.results a { display: block; padding: .25rem .5rem; text-decoration: none; color: var(--fg); }
.results a:hover, .results a.active { background: var(--hl); }
.results .more { padding: .25rem .5rem; color: var(--muted); }
pre { font: 14px/1.35 ui-monospace, "DejaVu Sans Mono", Consolas, monospace; tab-size: 8; -moz-tab-size: 8;
  overflow-x: auto; margin: .5rem 0 1.5rem; }
section.entry, section.note, section.item { border-top: 1px solid var(--rule); scroll-margin-top: 4rem; }
section:target { background: var(--hl); }
h2 { font-size: 1.05rem; margin: 1rem 0 .25rem; font-family: ui-monospace, "DejaVu Sans Mono", monospace; }
h2 a { color: inherit; text-decoration: none; }
.meta, .count, .note-link { color: var(--muted); margin: 0; font-size: .9rem; }
nav.toc ol { list-style: none; padding: 0; columns: 1; }
nav.toc li { margin: .1rem 0; }
nav.toc a { font-family: ui-monospace, monospace; }
table.ints { border-collapse: collapse; width: 100%; }
table.ints th, table.ints td { text-align: left; padding: .2rem .5rem; border-bottom: 1px solid var(--rule); vertical-align: top; }
table.ints td.n { text-align: right; }
abbr { text-decoration: none; cursor: help; }
footer { text-align: center; color: var(--muted); font-size: .85rem; padding: 1rem; }
)CSS";
}

// The script does nothing on a page without a form of class "search". Where an element
// "search-results" exists it fills that list from the address's q parameter and shows up to 500
// hits; elsewhere it drives the drop-down box with up to 12. The index is loaded once: the box
// asks for it on focus, and a script tag marked data-lst-index is reused instead of adding a
// second. Hits are counted before the cut, which is how the box can say how many more there are.
const char* search_js() {
  // The query "int 21 4b00 exec" is raised to upper case, INT is dropped, 21 becomes the
  // interrupt, 4B00 splits into AH 4B and AL 00, and EXEC is a title word. After the first title
  // word, bare numbers count as title words too. Fields match by prefix, so "2" finds 20 to 2F,
  // and "BX=00" needs a key whose register is BX with a value starting 00. A title scores 1, plus
  // 2 for each word whose first occurrence starts a word; equal scores keep the index order.
  return R"JS(// Search of the edition: finds entries by interrupt, register values and
// title words, from the title index in search-index.js (a script, so that it
// loads from file:// too). Without script the index page lists everything.
(function () {
  "use strict";
  var LIMIT_BOX = 12, LIMIT_PAGE = 500;

  function loadIndex(done) {
    if (window.LST_INDEX) { done(); return; }
    var s = document.querySelector("script[data-lst-index]");
    if (!s) {
      s = document.createElement("script");
      s.src = "search-index.js";
      s.setAttribute("data-lst-index", "");
      document.head.appendChild(s);
    }
    s.addEventListener("load", done);
  }

  // Anchor "21-4B00", "21-59--BX0000", "21-4C--.2": the divider key.
  function keyOf(anchor) {
    var m = /^([0-9A-F]{2})-(..)(..)(..)?(.{0,4})/.exec(anchor);
    if (!m) return null;
    return { no: m[1], ah: m[2], al: m[3], reg: m[4] || "", val: m[5] || "" };
  }

  function parse(q) {
    var words = q.toUpperCase().split(/[\s,\/]+/), c = { pos: [], regs: [], text: [] };
    for (var i = 0; i < words.length; i++) {
      var w = words[i], m;
      if (!w || w === "INT") continue;
      if ((m = /^([A-Z]{2})=([0-9A-F]{1,4})H?$/.exec(w))) { c.regs.push({ reg: m[1], val: m[2] }); continue; }
      if (c.text.length === 0 && c.pos.length < 3 && (m = /^([0-9A-F]{1,2})H?$/.exec(w))) { c.pos.push(m[1]); continue; }
      if (c.text.length === 0 && c.pos.length === 1 && (m = /^([0-9A-F]{4})H?$/.exec(w))) {
        c.pos.push(m[1].slice(0, 2), m[1].slice(2)); continue;
      }
      c.text.push(w);
    }
    return c;
  }

  function prefix(field, want) { return field.slice(0, want.length) === want; }

  function keyMatches(k, c) {
    var fields = [k.no, k.ah, k.al];
    for (var i = 0; i < c.pos.length; i++) if (!prefix(fields[i], c.pos[i])) return false;
    for (var j = 0; j < c.regs.length; j++) {
      var r = c.regs[j];
      if (r.reg === "AX" && !prefix(k.ah + k.al, r.val)) return false;
      else if (r.reg === "AH" && !prefix(k.ah, r.val)) return false;
      else if (r.reg === "AL" && !prefix(k.al, r.val)) return false;
      else if (r.reg !== "AX" && r.reg !== "AH" && r.reg !== "AL" && (k.reg !== r.reg || !prefix(k.val, r.val))) return false;
    }
    return true;
  }

  // Score of a title for the text words: 0 when one is missing.
  function textScore(title, words) {
    var t = title.toUpperCase(), score = 1;
    for (var i = 0; i < words.length; i++) {
      var at = t.indexOf(words[i]);
      if (at < 0) return 0;
      if (at === 0 || /[^0-9A-Z]/.test(t.charAt(at - 1))) score += 2;
    }
    return score;
  }

  function search(q, limit) {
    var ix = window.LST_INDEX, c = parse(q), hits = [], total = 0;
    if (!ix || (!c.pos.length && !c.regs.length && !c.text.length)) return { hits: hits, total: 0 };
    function consider(rec, keyed) {
      if (keyed) {
        var k = keyOf(rec[1]);
        if (!k || !keyMatches(k, c)) return;
      } else if (c.pos.length || c.regs.length) {
        return;
      }
      var s = c.text.length ? textScore(rec[2], c.text) : 1;
      if (!s) return;
      total++;
      hits.push({ rec: rec, score: s, order: hits.length });
    }
    for (var i = 0; i < ix.entries.length; i++) consider(ix.entries[i], true);
    for (var j = 0; j < ix.others.length; j++) consider(ix.others[j], false);
    hits.sort(function (a, b) { return b.score - a.score || a.order - b.order; });
    return { hits: hits.slice(0, limit), total: total };
  }

  function link(rec) {
    var a = document.createElement("a");
    a.href = window.LST_INDEX.pages[rec[0]] + (rec[1] ? "#" + rec[1] : "");
    a.textContent = rec[2];
    return a;
  }

  function fill(list, q, limit, item) {
    var r = search(q, limit);
    while (list.firstChild) list.removeChild(list.firstChild);
    for (var i = 0; i < r.hits.length; i++) list.appendChild(item(link(r.hits[i].rec)));
    return r;
  }

  function searchPage(input) {
    var list = document.getElementById("search-results"), status = document.getElementById("search-status");
    var q = new URLSearchParams(window.location.search).get("q") || "";
    input.value = q;
    function show() {
      var r = fill(list, input.value, LIMIT_PAGE, function (a) {
        var li = document.createElement("li"); li.appendChild(a); return li;
      });
      status.textContent = !input.value.trim() ? "Type an interrupt, register values or title words."
        : r.total === 0 ? "Nothing found for \u201c" + input.value + "\u201d."
        : r.total + (r.total === 1 ? " entry" : " entries") + " found" +
          (r.total > r.hits.length ? ", the first " + r.hits.length + " shown." : ".");
    }
    loadIndex(show);
    input.addEventListener("input", function () { loadIndex(show); });
  }

  function searchBox(form, input) {
    var box = form.querySelector(".results"), active = -1;
    function show() {
      if (!input.value.trim()) { box.hidden = true; return; }
      var r = fill(box, input.value, LIMIT_BOX, function (a) { return a; });
      if (r.total > r.hits.length) {
        var more = document.createElement("div");
        more.className = "more";
        more.textContent = (r.total - r.hits.length) + " more: press Enter";
        box.appendChild(more);
      } else if (!r.total) {
        var none = document.createElement("div");
        none.className = "more";
        none.textContent = "Nothing found";
        box.appendChild(none);
      }
      active = -1;
      box.hidden = false;
    }
    input.addEventListener("input", function () { loadIndex(show); });
    input.addEventListener("focus", function () { loadIndex(function () {}); });
    input.addEventListener("keydown", function (ev) {
      var links = box.querySelectorAll("a");
      if (ev.key === "ArrowDown" || ev.key === "ArrowUp") {
        if (!links.length) return;
        ev.preventDefault();
        if (active >= 0) links[active].className = "";
        active = (active + (ev.key === "ArrowDown" ? 1 : links.length - 1)) % links.length;
        links[active].className = "active";
      } else if (ev.key === "Enter" && active >= 0 && links[active]) {
        ev.preventDefault();
        window.location.href = links[active].href;
      } else if (ev.key === "Escape") {
        box.hidden = true;
      }
    });
    document.addEventListener("click", function (ev) { if (!form.contains(ev.target)) box.hidden = true; });
  }

  var form = document.querySelector("form.search");
  if (!form) return;
  var input = form.querySelector("input[name=q]");
  if (document.getElementById("search-results")) searchPage(input);
  else searchBox(form, input);
})();
)JS";
}

// Writes a script that assigns one object. Each record in `entries` and `others` is [page number,
// anchor, title], and the number is a position in `pages`, so pages are listed from 0 without a
// gap. The comma after the last record is allowed in JavaScript and adds no element.
std::string search_index_js(const EditionIndex& ix) {
  std::string s = "// The title index of the edition, for search.js.\nwindow.LST_INDEX = {\npages: [";
  // One past the last page: the companions' pages come at the end of the numbering, one for each.
  const uint16_t last_page = uint16_t(kFirstCompanionPage + ix.companions.size());
  for (uint16_t p = 0; p < last_page; ++p) {
    if (p) s += ',';
    if (p % 8 == 0) s += '\n';
    append_js_string(s, page_file(ix, p));
  }
  s += "],\nentries: [\n";
  // A line per entry: made without a string for its page number.
  std::string anchor;
  for (const Entry& e : ix.entries) {
    // to_chars writes no terminating zero, so the length comes from the pointer it returns: page
    // 33 gives two characters.
    char page[8];
    s += '[';
    s.append(page, size_t(std::to_chars(page, page + sizeof page, e.page).ptr - page));
    s += ',';
    // append_entry_anchor adds to what is there, so the anchor of the entry before has to go
    // first; the string's room is used again.
    anchor.clear();
    append_entry_anchor(anchor, e);
    append_js_string(s, anchor);
    s += ',';
    append_js_string(s, e.title);
    s += "],\n";
  }
  s += "],\nothers: [\n";
  // Notes and items have no divider key to match. The script therefore finds them by title words
  // alone and passes over them when the query holds a number or a register. The "Note: " put
  // before the name is part of the searched title, so the word "note" finds the sections.
  for (const Section& sec : ix.sections) {
    s += '[' + std::to_string(kNotesPage) + ',';
    append_js_string(s, sec.anchor);
    s += ',';
    append_js_string(s, "Note: " + sec.name);
    s += "],\n";
  }
  for (const Item& item : ix.items) {
    s += '[' + std::to_string(item.page) + ',';
    append_js_string(s, item.anchor);
    s += ',';
    append_js_string(s, item.title);
    s += "],\n";
  }
  s += "]\n};\n";
  return s;
}

// Holds only empty elements for the script to fill. The id "search-results" is what makes the
// script treat this as the full results page, and "search-status" takes its messages. The index is
// named here with the data-lst-index mark, so it starts to load with the page and the script waits
// for this tag. Readers without JavaScript are sent to the index page.
std::string search_page(const EditionIndex& ix) {
  (void)ix;
  std::string h = page_head("Search — Interrupt List");
  h += "<h1>Search</h1>\n<p id=\"search-status\"></p>\n<ol id=\"search-results\"></ol>\n"
       "<noscript><p>Searching needs JavaScript. The <a href=\"index.html\">index</a> lists every "
       "interrupt, and each interrupt page lists its entries.</p></noscript>\n"
       "<script src=\"search-index.js\" data-lst-index></script>\n";
  h += page_foot("the title index");
  return h;
}

namespace {

// Shows the category letter with its name as a tooltip, or its keywords when it has no name, or
// the bare letter when it has neither.
std::string category_abbr(const EditionIndex& ix, char c) {
  // The mask keeps the position within 0 to 127 for any byte.
  std::string name = ix.category_names[static_cast<unsigned char>(c) & 0x7F];
  if (name.empty()) name = ix.category_keys[static_cast<unsigned char>(c) & 0x7F];
  std::string letter = html(std::string_view(&c, 1));
  return name.empty() ? letter : "<abbr title=\"" + html(name) + "\">" + letter + "</abbr>";
}

}  // namespace

// Builds the start page from top to bottom in one string. `source` and the titles come in as plain
// text and are escaped here, each at the point where it is put in.
std::string index_page(const EditionIndex& ix, const std::string& source) {
  std::string title = ix.header_title.empty() ? "The Interrupt List" : ix.header_title;
  // The title is escaped before it is handed over, just as it is for the h1 below.
  std::string h = page_head(html(title));
  h += "<h1>" + html(title) + "</h1>\n<p>" + std::to_string(ix.entries.size()) + " entries from " + html(source) +
       ". The <a href=\"notes.html\">list header and notes</a> tell how to read them.</p>\n";

  h += "<h2>Notes</h2>\n<ul class=\"notes\">\n<li><a href=\"notes.html#header\">The list header</a></li>\n";
  for (const Section& s : ix.sections)
    h += "<li><a href=\"notes.html#" + s.anchor + "\">" + html(s.name) + "</a></li>\n";
  h += "</ul>\n";

  // An edition without companions gets no heading over an empty list.
  if (!ix.companions.empty()) {
    h += "<h2>Companion files</h2>\n<ul class=\"companions\">\n";
    for (const Companion& c : ix.companions)
      h += std::string("<li><a href=\"") + c.file->page + "\">" + c.file->name + "</a>: " + html(c.file->title) +
           "</li>\n";
    h += "</ul>\n";
  }
  // With a single volume the list would hold one link to the beginning, so it is left out.
  if (ix.volumes.size() > 1) {
    h += "<h2>Volumes</h2>\n<ul class=\"volumes\">\n";
    for (const Volume& v : ix.volumes)
      h += "<li><a href=\"" + href(ix, v.start, 0xFFFF) + "\">" + html(v.file) + "</a> begins here</li>\n";
    h += "</ul>\n";
  }

  h += "<h2>Interrupts</h2>\n<table class=\"ints\">\n<thead><tr><th>INT</th><th>Overview</th>"
       "<th>Entries</th><th>Categories</th></tr></thead>\n<tbody>\n";
  // Gathers the categories of all rows, so that the legend under the table explains just the
  // letters that occur in it.
  std::bitset<128> used_categories;
  // Pages 0 to 255 are the interrupts by number; page 256 takes the row labelled "other".
  for (uint16_t p = 0; p < 257; ++p) {
    const std::vector<uint32_t>& list = ix.by_page[p];
    // An interrupt without entries gets no row. The check also guarantees the first element that
    // the overview falls back on below.
    if (list.empty()) continue;
    // Starts empty for each row, so a letter appears once per row, in the order of its first
    // entry: categories D, D, - and N give "D N".
    std::bitset<128> cats;
    std::string letters;
    for (uint32_t i : list) {
      char c = ix.entries[i].category;
      size_t bit = static_cast<unsigned char>(c) & 0x7F;
      // A hyphen means that the entry has no category, so it gets neither a letter nor a line in
      // the legend.
      if (c == '-' || cats[bit]) continue;
      cats[bit] = true;
      used_categories[bit] = true;
      letters += (letters.empty() ? "" : " ") + category_abbr(ix, c);
    }
    char label[8] = "other";
    // Overwrites the preset "other" with two upper-case hex digits, so page 33 reads "21".
    if (p < 256) std::snprintf(label, sizeof label, "%02X", unsigned(p));
    // Overviews are looked up by interrupt number, so the last page never asks for one. An
    // interrupt without an overview borrows the description of its first entry's title, and the
    // last page uses its page title.
    std::string overview = p < 256 ? ix.overview[p] : "";
    if (overview.empty()) overview = p < 256 ? std::string(title_description(ix.entries[list[0]].title)) : page_title(ix, p);
    h += "<tr><td><a href=\"" + page_file(ix, p) + "\">" + label + "</a></td><td>" + html(overview) +
         "</td><td class=\"n\">" + std::to_string(list.size()) + "</td><td>" + letters + "</td></tr>\n";
  }
  h += "</tbody>\n</table>\n";

  if (used_categories.any()) {
    h += "<h2>Categories</h2>\n<dl class=\"categories\">\n";
    // Goes through the printable characters after the blank, so the legend is in character order,
    // not in order of appearance.
    for (size_t c = 33; c < 127; ++c) {
      if (!used_categories[c]) continue;
      // The loop counter is a size_t; the view passed to html needs a real char to point at.
      char ch = char(c);
      h += "<dt>" + html(std::string_view(&ch, 1)) + "</dt><dd>" + html(ix.category_names[c]);
      // The dash stands only between a name and its keywords. A category without a name starts
      // directly with "keywords: ".
      if (!ix.category_keys[c].empty())
        h += (ix.category_names[c].empty() ? "" : " — ") + std::string("keywords: ") + html(ix.category_keys[c]);
      h += "</dd>\n";
    }
    h += "</dl>\n";
  }
  h += page_foot(html(source));
  return h;
}

}  // namespace lst2html
