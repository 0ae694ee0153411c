// What the release tests share: the programs the build installs, the
// manual pages of the sources, and the pages still to be written.
#pragma once

#include <dirent.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace release {

// Programs whose manual page is still to be written. Take a name off this
// list when its page lands in man/; a new program without one goes on it.
inline const std::set<std::string> kExpectedMissingPages = {};

// Every program of the build's `programs` target, as the build names them.
inline std::vector<std::string> suite_programs() {
  std::istringstream in(SUITE_PROGRAMS);
  std::vector<std::string> names;
  for (std::string name; in >> name;) names.push_back(name);
  return names;
}

// The names of the pages in man/ ("skevor.1", ...), sorted.
inline std::vector<std::string> manual_pages() {
  std::vector<std::string> pages;
  if (DIR* d = opendir((testing_support::source_dir() + "/man").c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name.size() > 2 && name.compare(name.size() - 2, 2, ".1") == 0) pages.push_back(name);
    }
    closedir(d);
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

inline std::string page_source(const std::string& page) {
  return testing_support::TempDir::read_file(testing_support::source_dir() + "/man/" + page);
}

inline bool has_page(const std::string& program) {
  std::vector<std::string> pages = manual_pages();
  return std::find(pages.begin(), pages.end(), program + ".1") != pages.end();
}

}  // namespace release
