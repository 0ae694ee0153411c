// A directory pick list: the entries of one directory in a window, the
// directories (".." first) to move into, then the files, each in byte order
// of their names. Names that begin with "." other than "..", and files with
// a left-out extension, are not listed.
//
// Keys: Up and Down move the bar, PgUp and PgDn a window's height, Home and
// End to the first and last entry; a character moves to the next entry that
// begins with it (in either case). Enter on a directory lists it, Enter on a
// file picks it; Esc (or Ctrl-C) leaves without a choice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/display.h"
#include "screen/window.h"

namespace textmode {

struct PickEntry {
  std::string name;
  bool directory = false;
};

struct DirectoryPicker {
  Window window;
  std::string directory;               // where the list starts; empty: the current directory
  std::vector<std::string> left_out;   // file extensions not listed, compared in any case
  uint8_t bar_attr = 0x70;
};

// The entries of `directory` as the pick list shows them; false when the
// directory cannot be read.
bool list_directory(const std::string& directory, const std::vector<std::string>& left_out,
                    std::vector<PickEntry>* entries);

// The directory that ".." of `directory` leads to.
std::string parent_directory(const std::string& directory);

// Opens the window, lets the user choose, and closes it again. True with the
// full path of the file picked; false when the user left without a choice.
bool run_directory_picker(Display& d, const DirectoryPicker& p, std::string* path);

}  // namespace textmode
