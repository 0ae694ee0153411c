// The second pass: reads the list again and streams its text into the
// pages (one per interrupt, entries as sections in list order, the header
// and "!" sections on the notes page), linked by the Linker; then one page
// per companion file.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lst2html/edition_index.h"
#include "lst2html/indexer.h"
#include "lst2html/output_files.h"
#include "lst2html/references.h"

namespace lst2html {

class PageWriter {
 public:
  PageWriter(const EditionIndex& ix, OutputFiles& files, Linker& linker, std::string source,
             Progress progress);

  // Opens the notes page with the list header; false when it cannot be made.
  void begin();
  void volume(const std::string& path);
  void section(std::string_view divider);
  void entry(std::string_view divider, std::string_view title);
  void text(std::string_view line);
  // Closes every page.
  void finish();

  // The second reading met entries the first did not (the list changed).
  bool list_changed = false;
  unsigned pages = 0;

 private:
  void close_block();
  void switch_page(uint16_t page);
  void end_page(bool last);
  void write(std::string_view html);

  const EditionIndex& ix_;
  OutputFiles& files_;
  Linker& linker_;
  std::string source_;
  Progress progress_;
  PageFile notes_, page_;
  int page_no_ = -1;               // the interrupt page open, -1 none
  bool on_notes_ = true;           // text goes to the notes page
  bool block_open_ = false;
  size_t entry_no_ = 0, section_no_ = 0, volume_no_ = 0;
  // Sections met between entries, pointed to from the page of the next one.
  std::vector<size_t> notes_between_;
  std::array<uint32_t, 257> written_{};
  std::array<bool, 257> begun_{};
  std::string file_;
  std::string buf_;
};

// Writes the page of one companion file.
void write_companion_page(const EditionIndex& ix, const Companion& c, OutputFiles& files, Linker& linker);

// "DOS 2+ - GET DOS VERSION": a title line from its first "- " on.
std::string_view title_description(std::string_view title);

}  // namespace lst2html
