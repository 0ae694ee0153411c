// The list reader over a list file or a set of volumes. Its ways of reading
// lines must agree, and so must its three ways of copying text to the next
// entry: runs, once their CR bytes are dropped, are the lines they stand for.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "listformat/list_reader.h"

namespace {

using listformat::ListReader;

std::vector<std::string> read_lines(int way) {
  ListReader r(fuzz::scratch_dir());
  std::vector<std::string> lines;
  if (!r.open_list()) return lines;
  std::string line;
  std::string_view view;
  for (;;) {
    bool ok = way == 0 ? r.read_list_line(line) : way == 1 ? r.read_list_line_fast(line)
                                                           : r.read_list_view(view);
    if (way == 2) line.assign(view);
    if (!ok) break;
    fuzz::expect(line.size() < ListReader::kLineCapacity, "a line fits the capacity");
    lines.push_back(line);
  }
  fuzz::expect(r.ended(), "the list ended");
  return lines;
}

// The text and entries the way a converter walks them: the text up to an
// entry, its divider and title line, then the line after the title.
std::string walk(int way) {
  ListReader r(fuzz::scratch_dir());
  std::string out;
  if (!r.open_list()) return out;
  auto text = [&out](std::string_view line) { out.append(line); };
  auto run = [&out](std::string_view block) {
    for (char c : block)
      if (c != '\r') out.push_back(c);
  };
  for (bool check = false;; check = true) {
    bool entry = way == 0   ? r.copy_text(check, [&](const std::string& line) { text(line); })
                 : way == 1 ? r.copy_text_views(check, text)
                            : r.copy_text_runs(check, text, run);
    if (!entry) break;
    fuzz::expect(listformat::is_divider_candidate(r.divider()), "an entry has a divider line");
    fuzz::expect(listformat::is_title_line(r.current), "an entry has a title line");
    out += "\n[entry]" + r.divider() + r.current;
    r.read_list_line(r.lookahead);
    out += r.lookahead;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_list(fuzz::as_text(data, size));
  std::vector<std::string> lines = read_lines(0);
  fuzz::expect(read_lines(1) == lines && read_lines(2) == lines, "all line readers agree");
  std::string text = walk(0);
  fuzz::expect(walk(1) == text, "copy_text_views is copy_text");
  fuzz::expect(walk(2) == text, "copy_text_runs is copy_text");
  return 0;
}
