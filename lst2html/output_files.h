// The files of the edition: created in the output directory, written
// through the shared writer, and checked so that a page never lands on a
// file of the list itself (a page name that is a link to a list file).
// Every failure is told once and counted: a partial edition is reported.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/output.h"

namespace lst2html {

// A file of the edition. Pages are built up in `text` and handed to the
// writer in large blocks, which it writes without copying them again.
struct PageFile {
  platform::OutputWriter out;
  int fd = -1;
  std::string name;
  bool failed = false;
  std::string text;

  void write(std::string_view html) {
    text += html;
    spill();
  }
  // Hands the text over once there is enough of it.
  void spill() {
    if (text.size() >= (1 << 16)) flush();
  }
  void flush() {
    if (!text.empty()) out.write_block(text);
    text.clear();
  }
};

class OutputFiles {
 public:
  OutputFiles(std::string dir, std::ostream& err) : dir_(std::move(dir)), err_(err) {}

  // Creates the directory (and its parents) when it does not exist.
  bool make_dir();
  // Files that must never be written: the list and its companions.
  void protect(const std::string& path);

  // Opens `name` in the directory, from its start or (append) at its end.
  bool open(PageFile& f, const std::string& name, bool append);
  // Closes an open file; false when any write to it failed.
  bool close(PageFile& f);
  // Writes a whole small file.
  bool write_file(const std::string& name, const std::string& content);

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  uint64_t bytes = 0;     // written to every file
  unsigned files = 0;     // files created
  unsigned failures = 0;  // files that could not be written

 private:
  void fail(const std::string& name, int err);
  bool is_protected(const struct stat& st) const;

  std::string dir_;
  std::ostream& err_;
  std::vector<std::pair<dev_t, ino_t>> protected_;
};

}  // namespace lst2html
