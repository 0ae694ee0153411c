/*
 * Looks a name up in two steps: an lstat of the exact spelling, then a scan of its directory that
 * compares entries with ASCII letters folded. The existence check runs the same lookup before its
 * stat, so both settle on one spelling by the same rules. Nothing is kept between calls.
 */
#include "platform/file_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
}  // namespace

bool equal_nocase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool names_existing_file(const std::string& name) {
  if (name.empty()) return false;
  struct stat st;
  return stat(find_input_file(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string find_input_file(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a dangling link still counts as an exact match.
  if (path.empty() || lstat(path.c_str(), &st) == 0) return path;

  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return path;

  DIR* d = opendir(dir.c_str());
  if (!d) return path;
  std::string found;
  // Entries come in no sorted order: among several case variants, whichever is read first wins.
  while (dirent* e = readdir(d)) {
    if (equal_nocase(e->d_name, name)) {
      found = prefix + e->d_name;
      break;
    }
  }
  closedir(d);
  return found.empty() ? path : found;
}

}  // namespace platform
