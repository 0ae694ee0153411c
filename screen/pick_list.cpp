/*
 * Lets the user walk through directories in a window and pick a file. list_directory reads one
 * directory into a sorted list; run_directory_picker keeps it in a List, draws it, reads a key,
 * and then moves the bar, enters another directory or ends. A directory that can't be opened
 * leaves the list on show as it was. Paths are handled as text, by joining names and cutting at
 * the last slash, so links in them are not resolved.
 */
#include "screen/pick_list.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/file_lookup.h"

namespace textmode {

namespace {
std::string join(const std::string& directory, const std::string& name) {
  // The root already ends in a slash: it and `etc` give /etc, not //etc.
  return directory == "/" ? "/" + name : directory + "/" + name;
}

bool left_out_file(const std::string& name, const std::vector<std::string>& left_out) {
  size_t dot = name.find_last_of('.');
  // A dot at the very front starts a name, not an extension. Only the last dot counts, so a.tar.gz
  // has the extension gz.
  if (dot == std::string::npos || dot == 0) return false;
  std::string extension = name.substr(dot + 1);
  for (const std::string& e : left_out)
    if (platform::equal_nocase(extension, e)) return true;
  return false;
}

std::string start_directory() {
  std::vector<char> buf(4096);
  while (!getcwd(buf.data(), buf.size())) {
    // ERANGE means the path did not fit, so the buffer doubles and the call is repeated. After any
    // other error the relative name has to do.
    if (errno != ERANGE) return ".";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

struct List {
  std::string directory;
  std::vector<PickEntry> entries;
  size_t selected = 0;
  size_t top = 0;
};

// Stops at the last entry, so callers may pass an index past the end. The list then scrolls no
// further than needed: with 10 rows, top 0 and index 12, top becomes 3 and the bar is on the last
// row.
void select(List& l, size_t index, int rows) {
  if (l.entries.empty()) return;
  l.selected = std::min(index, l.entries.size() - 1);
  if (l.selected < l.top) l.top = l.selected;
  if (l.selected >= l.top + size_t(rows)) l.top = l.selected - size_t(rows) + 1;
}

void draw(Screen& s, const DirectoryPicker& p, const List& l) {
  const Window& w = p.window;
  for (int row = 1; row <= w.height(); ++row) {
    size_t i = l.top + size_t(row - 1);
    window_clear_row(s, w, row);
    if (i >= l.entries.size()) continue;
    const PickEntry& e = l.entries[i];
    uint8_t attr = i == l.selected ? p.bar_attr : w.attr;
    write_text(s, w.top + row - 1, w.left, e.directory ? e.name + "/" : e.name, w.width(), attr);
  }
}

// The next entry after the selected one, round the end, that begins with `ch`.
size_t next_beginning_with(const List& l, int ch) {
  size_t n = l.entries.size();
  // Starting one past the bar lets a repeated key walk through all matches; step n comes back to
  // the selected entry. In an empty list the loop never runs, so there is no division by zero.
  for (size_t step = 1; step <= n; ++step) {
    size_t i = (l.selected + step) % n;
    const std::string& name = l.entries[i].name;
    if (!name.empty() && std::tolower(static_cast<unsigned char>(name[0])) == std::tolower(ch))
      return i;
  }
  return l.selected;
}

bool enter(List& l, const std::string& directory, const std::vector<std::string>& left_out) {
  // Read into a local list first, so that a failure leaves the old directory, entries and bar in
  // place.
  std::vector<PickEntry> entries;
  if (!list_directory(directory, left_out, &entries)) return false;
  l.directory = directory;
  l.entries = std::move(entries);
  l.selected = l.top = 0;
  return true;
}
}  // namespace

bool list_directory(const std::string& directory, const std::vector<std::string>& left_out,
                    std::vector<PickEntry>* entries) {
  DIR* dir = opendir(directory.c_str());
  if (!dir) return false;
  std::vector<PickEntry> dirs, files;
  while (dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    // This also drops the system's own `.` and `..`; the latter is put back below, ahead of the
    // sorted names.
    if (name.empty() || name[0] == '.') continue;
    bool is_dir = d->d_type == DT_DIR;
    // For a link the type is that of the link itself, and some file systems give none, so stat has
    // to find out what is behind the name. A link that leads nowhere is listed as a file.
    if (d->d_type == DT_LNK || d->d_type == DT_UNKNOWN) {
      struct stat st;
      is_dir = stat(join(directory, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    if (is_dir) dirs.push_back({name, true});
    else if (!left_out_file(name, left_out)) files.push_back({name, false});
  }
  closedir(dir);
  auto by_name = [](const PickEntry& a, const PickEntry& b) { return a.name < b.name; };
  std::sort(dirs.begin(), dirs.end(), by_name);
  std::sort(files.begin(), files.end(), by_name);
  entries->clear();
  if (directory != "/") entries->push_back({"..", true});
  entries->insert(entries->end(), dirs.begin(), dirs.end());
  entries->insert(entries->end(), files.begin(), files.end());
  return true;
}

std::string parent_directory(const std::string& directory) {
  // A relative path may have nothing to cut off, so the way up is added instead: `.` becomes
  // `./..`.
  if (directory.empty() || directory[0] != '/') return join(directory, "..");
  size_t slash = directory.find_last_of('/');
  // /usr/lib gives /usr, while /usr, whose only slash is the first character, gives the root.
  return slash == 0 ? "/" : directory.substr(0, slash);
}

bool run_directory_picker(Display& d, const DirectoryPicker& p, std::string* path) {
  Window w = p.window;
  const int rows = w.height();
  List l;
  std::string start = p.directory.empty() ? start_directory() : p.directory;
  // When the start can't be read the window still opens, with `..` as the way out, or with an
  // empty list for the root.
  if (!enter(l, start, p.left_out)) {
    l.directory = start;
    if (start != "/") l.entries.push_back({"..", true});
  }
  open_window(d.screen, w);
  hide_cursor(d.screen);
  // A break inside the switch leaves only the switch, so this flag carries the pick out of the
  // loop.
  bool picked = false;
  for (;;) {
    draw(d.screen, p, l);
    int k = read_key(d);
    if (k == kEsc || k == kCtrlC) break;
    switch (k) {
      case kUp: select(l, l.selected > 0 ? l.selected - 1 : 0, rows); break;
      case kDown: select(l, l.selected + 1, rows); break;
      // The indexes are unsigned, so the subtraction is made only when it can't go below zero.
      case kPgUp: select(l, l.selected > size_t(rows) ? l.selected - size_t(rows) : 0, rows); break;
      case kPgDn: select(l, l.selected + size_t(rows), rows); break;
      case kHome: select(l, 0, rows); break;
      case kEnd: select(l, l.entries.empty() ? 0 : l.entries.size() - 1, rows); break;
      case kEnter:
        if (l.entries.empty()) break;
        if (!l.entries[l.selected].directory) {
          *path = join(l.directory, l.entries[l.selected].name);
          picked = true;
        } else if (l.entries[l.selected].name == "..") {
          // Back up, with the bar on the directory just left.
          std::string left = l.directory.substr(l.directory.find_last_of('/') + 1);
          // From /usr/lib, `left` is lib, taken before enter replaces the directory.
          if (enter(l, parent_directory(l.directory), p.left_out)) {
            for (size_t i = 0; i < l.entries.size(); ++i)
              if (l.entries[i].directory && l.entries[i].name == left) select(l, i, rows);
          }
        } else {
          enter(l, join(l.directory, l.entries[l.selected].name), p.left_out);
        }
        break;
      default:
        if (k > 0x20 && k < 0x7F) select(l, next_beginning_with(l, k), rows);
        break;
    }
    if (picked) break;
  }
  close_window(d.screen, w);
  return picked;
}

}  // namespace textmode
