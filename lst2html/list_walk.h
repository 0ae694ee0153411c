// The list as the edition sees it: one text read from INTERRUP.LST or the
// volumes through the shared reader, in whole lines, cut into the list
// header, "!" sections and entries (a divider line followed by a title
// line), with a mark where each volume begins. Both passes walk it alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "listformat/line_kinds.h"
#include "listformat/list_reader.h"

namespace lst2html {

class ListWalk {
 public:
  explicit ListWalk(const std::string& dir);

  // False when neither INTERRUP.LST nor INTERRUP.A opens.
  bool open() { return reader_.open_list(); }

  // Calls, in the order of the text: v.volume(path) as each file begins,
  // v.section(divider), v.entry(divider, title) and v.text(line).
  template <typename Visitor>
  void run(Visitor& v);

  int read_error() const { return reader_.read_error(); }
  // The file being read (the one that failed, after a read error).
  std::string current_path() const;

 private:
  template <typename Visitor>
  void tell_volumes(Visitor& v);

  std::string dir_;
  listformat::ListReader reader_;
  std::vector<std::string> opened_;  // files begun but not yet told
};

template <typename Visitor>
void ListWalk::tell_volumes(Visitor& v) {
  for (const std::string& path : opened_) v.volume(path);
  opened_.clear();
}

template <typename Visitor>
void ListWalk::run(Visitor& v) {
  using listformat::column;
  std::string divider, held;
  bool holding = false;
  std::string_view line;
  for (;;) {
    if (holding) {
      line = held;
      holding = false;
    } else if (!reader_.read_whole_line(line)) {
      break;
    }
    tell_volumes(v);
    if (!listformat::is_divider_candidate(line)) {
      v.text(line);
      continue;
    }
    if (column(line, 9) == '!') {
      v.section(line);
      continue;
    }
    divider.assign(line);
    if (!reader_.read_whole_line(line)) {
      v.text(divider);
      break;
    }
    if (listformat::is_title_line(line)) {
      v.entry(divider, line);
      tell_volumes(v);
      continue;
    }
    v.text(divider);
    // The line after a divider that opens nothing may open an entry itself.
    held.assign(line);
    holding = true;
  }
  tell_volumes(v);
}

}  // namespace lst2html
