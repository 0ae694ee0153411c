// Input files are found the way DOS finds them: when a name does not exist
// with its exact spelling, the first directory entry that equals it without
// regard to ASCII case is used.
#pragma once

#include <string>

namespace platform {

// Returns the path to open for `path`: `path` itself when it exists or when
// nothing matches, else the directory part joined with the matching entry.
// Only the last component is matched loosely.
std::string find_input_file(const std::string& path);

// Whether `name`, found as find_input_file finds it, is an existing file: a
// directory does not count, an empty name never does.
bool names_existing_file(const std::string& name);

// ASCII-only case-insensitive equality, as DOS compares file names.
bool equal_nocase(const std::string& a, const std::string& b);

}  // namespace platform
