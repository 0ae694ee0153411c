// lst2html's references in list text: the input's pieces, cut at file
// breaks, are the list (INTERRUP.LST) and in turn PORTS.LST, MEMORY.LST,
// CMOS.LST, OPCODES.LST and FARCALL.LST. The first pass indexes them as the
// edition does; in the second every line of the list is linked as its page
// would be. Links only wrap text: without its tags, a line's HTML is the
// line escaped; the tags are the four the linker writes, with safe values.
#include <sys/stat.h>

#include "fuzz/fuzz_support.h"
#include "lst2html/html_text.h"
#include "lst2html/indexer.h"
#include "lst2html/list_walk.h"
#include "lst2html/references.h"

using namespace lst2html;

namespace {

const char* const kCompanions[] = {"PORTS.LST", "MEMORY.LST", "CMOS.LST", "OPCODES.LST", "FARCALL.LST"};

bool safe_value(std::string_view v) {
  for (char c : v) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
              c == '_' || c == '.' || c == '#';
    if (!ok) return false;
  }
  return true;
}

// `html` without its tags, or false when a tag is not one the linker writes.
bool strip_tags(std::string_view html, std::string& text) {
  static const std::pair<std::string_view, std::string_view> kOpening[] = {{"<a href=\"", "\">"},
                                                                           {"<span id=\"", "\">"}};
  text.clear();
  for (size_t i = 0; i < html.size();) {
    if (html[i] != '<') {
      text += html[i++];
      continue;
    }
    if (html.compare(i, 4, "</a>") == 0) {
      i += 4;
      continue;
    }
    if (html.compare(i, 7, "</span>") == 0) {
      i += 7;
      continue;
    }
    bool known = false;
    for (const auto& [open, close] : kOpening) {
      if (html.compare(i, open.size(), open) != 0) continue;
      size_t end = html.find(close, i + open.size());
      if (end == std::string_view::npos || !safe_value(html.substr(i + open.size(), end - i - open.size())))
        return false;
      i = end + close.size();
      known = true;
      break;
    }
    if (!known) return false;
  }
  return true;
}

// The second pass: lines linked where their pages would link them.
struct LinkingWalk {
  Linker& linker;
  std::string linked, plain;
  void volume(const std::string&) {}
  void section(std::string_view) { linker.start_text(kNotesPage, -1); }
  void entry(std::string_view divider, std::string_view title) {
    Entry e = make_entry(divider, title);
    linker.start_text(e.page, e.page < 256 ? int(e.page) : -1);
  }
  void text_line(std::string_view line) {
    linked.clear();
    linker.line(line, linked);
    fuzz::expect(strip_tags(linked, plain), "a linked line holds only the linker's tags");
    fuzz::expect(plain == html(line), "a linked line is the line escaped, with links around");
  }
  void text(std::string_view line) {
    // As the page writer does: a line of megabytes in pieces.
    constexpr size_t kPiece = 1 << 16;
    for (; line.size() > kPiece; line.remove_prefix(kPiece)) text_line(line.substr(0, kPiece));
    text_line(line);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::mkdir((fuzz::scratch_dir() + "list").c_str(), 0700);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string_view> pieces = fuzz::split(fuzz::as_text(data, size), fuzz::kFileBreak);
  fuzz::write_file("list/INTERRUP.LST", pieces[0]);
  for (size_t i = 0; i < std::size(kCompanions); ++i) {
    std::string name = std::string("list/") + kCompanions[i];
    if (i + 1 < pieces.size() && !pieces[i + 1].empty()) fuzz::write_file(name, pieces[i + 1]);
    else fuzz::remove_file(name);
  }
  const std::string dir = fuzz::scratch_dir() + "list/";

  EditionIndex ix;
  Indexer indexer(ix, nullptr);
  ListWalk first(dir);
  if (!first.open()) return 0;
  first.run(indexer);
  index_companions(ix, dir, nullptr);
  ix.finish();

  Linker linker(ix);
  linker.start_text(kNotesPage, -1);
  LinkingWalk walk{linker, {}, {}};
  ListWalk second(dir);
  fuzz::expect(second.open(), "the list opens again");
  second.run(walk);
  return 0;
}
