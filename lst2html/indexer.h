// The first pass: reads the list and the companion files and fills the
// edition index (entries, tables, sections, volumes, items, the names of
// categories and flags, the overview titles).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lst2html/edition_index.h"
#include "lst2html/list_walk.h"

namespace lst2html {

// Told of each file as it begins and of the entry count (for a progress line).
using Progress = std::function<void(const std::string& file, size_t entries)>;

class Indexer {
 public:
  Indexer(EditionIndex& ix, Progress progress) : ix_(ix), progress_(std::move(progress)) {}

  void volume(const std::string& path);
  void section(std::string_view divider);
  void entry(std::string_view divider, std::string_view title);
  void text(std::string_view line);

 private:
  enum class Part { kHeader, kSection, kEntry };
  EditionIndex& ix_;
  Progress progress_;
  Part part_ = Part::kHeader;
  std::string section_;
  uint16_t page_ = kNotesPage;
  bool see_also_ = false;
  std::string file_;
};

// The entry record of a divider line and its title line (anchor not yet claimed).
Entry make_entry(std::string_view divider, std::string_view title);

// Reads the companion files that exist in `dir` (names found without
// regard to case): their items and tables, CATEGORY.KEY and OVERVIEW.LST.
// `warn` is told of a file that opens but cannot be read.
void index_companions(EditionIndex& ix, const std::string& dir,
                      const std::function<void(const std::string& path, int err)>& warn);

// Table captions of a line of text on `page`, as the pages will place them.
void index_captions(EditionIndex& ix, std::string_view line, uint16_t page, bool& see_also);

// The safe stem of a section's anchor: "note-" and its name.
std::string section_anchor_stem(std::string_view name);

// An OVERVIEW line ("INT 21 - DOS FUNCTION CALLS") into the overview titles.
void read_overview_line(EditionIndex& ix, std::string_view line);

}  // namespace lst2html
