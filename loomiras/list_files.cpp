/*
 * Finds the list directory, reads one file at a time into the viewer's single text buffer, and
 * works out which volume holds an interrupt. allocate_text_buffer() and locate_directory() have to
 * run before a load, and read_volume_table() needs the head of INTERRUP.A in the buffer. Each load
 * replaces the previous file, and its outcome is left in the viewer's fields: load state, data
 * end, loaded name and view position. choose_volume() then needs only the table, whatever file is
 * loaded.
 */
#include "loomiras/list_files.h"

#include <new>

#include "loomiras/page.h"
#include "loomiras/screen/files.h"

namespace loomiras {

namespace {
constexpr size_t kPiece = 32768;

// The old bytes stay in the buffer; data_end of 0 is what marks it empty. The cleared name makes
// draw_file_name() leave its row blank.
void not_loaded(Viewer& v, LoadState state) {
  v.load = state;
  v.data_end = 0;
  v.loaded_name.clear();
  v.view_top = v.last_page_top = 0;
}

// The clock and the load never run at once.
struct ClockPause {
  Ui& ui;
  bool was_running;
  // The running state is noted before the clock stops. The destructor then restarts it on each way
  // out of load(), and leaves a clock that was already stopped alone.
  explicit ClockPause(Ui& u) : ui(u), was_running(u.clock.running) { clock_stop(ui); }
  ~ClockPause() {
    if (was_running) clock_start(ui);
  }
};
}  // namespace

bool allocate_text_buffer(Viewer& v) {
  try {
    v.text.assign(kBufferSize, '\0');
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void locate_directory(Viewer& v) {
  const std::string& env = v.environment;
  // Both search strings are 9 characters long, so the same offset skips either. For "LOOMIRAS =
  // /srv/list" the second one matches, and the loop below passes over the "= " that follows.
  size_t at = env.find("LOOMIRAS=");
  if (at == std::string::npos) at = env.find("LOOMIRAS ");
  std::string dir;
  if (at != std::string::npos) {
    size_t p = at + 9;
    while (p < env.size() && (env[p] == ' ' || env[p] == '\t' || env[p] == '=')) ++p;
    size_t end = env.find('\0', p);
    dir = env.substr(p, end == std::string::npos ? std::string::npos : end - p);
  } else {
    dir = v.current_directory;
  }
  // An empty value stays empty, so the file names are relative; a slash here would point them at
  // the root.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  v.directory = dir;
  build_name(v, "SUM");
}

// Runs before the file is looked for, so v.extension names the last file tried, even when that
// load failed. open_entry() compares against it.
void build_name(Viewer& v, const std::string& extension) {
  v.extension = extension;
  v.file_name = v.directory + "INTERRUP." + extension;
  v.not_found = not_found_row(extension);
}

namespace {
// A `head_bytes` of 0 reads the whole file. With `boxes` false a failure shows only in v.load.
void load(Viewer& v, const std::string& extension, size_t head_bytes, bool boxes) {
  ClockPause pause(v.ui);
  build_name(v, extension);
  std::string path;
  int fd = -1;
  // A file that is there but does not open is reported as not found: there
  // is no drive to wait for, so a retry could never end.
  if (!find_file(v.file_name, &path) || (fd = open_file(path)) < 0) {
    if (boxes) show_error(v.ui, v.not_found, kNotFoundRow14);
    not_loaded(v, LoadState::not_loaded);
    return;
  }
  int64_t size = file_size(fd);
  // An empty file counts as not loaded, but no box is shown for it.
  if (size <= 0) {
    close_file(fd);
    not_loaded(v, LoadState::not_loaded);
    return;
  }
  // A file must leave at least one byte of the buffer unused. The second test catches a load
  // before allocate_text_buffer() has succeeded.
  if (size >= int64_t(kBufferSize) || v.text.size() < kBufferSize) {
    close_file(fd);
    if (boxes) show_error(v.ui, kMemoryRow13, kMemoryRow14);
    not_loaded(v, LoadState::too_big);
    return;
  }
  size_t want = size_t(size);
  if (head_bytes > 0 && head_bytes < want) want = head_bytes;
  size_t got = 0;
  bool failed = !seek_start(fd);
  while (!failed && got < want) {
    // A file of 70000 bytes is asked for as 32768, 32768 and 4464.
    size_t ask = want - got < kPiece ? want - got : kPiece;
    long n = read_bytes(fd, ask, v.text.data() + got);
    if (n < 0) {
      failed = true;
      break;
    }
    got += size_t(n);
    // A short read is taken as the end of the file, and `got` becomes the data end. Bytes of an
    // earlier, longer file may lie beyond it, so readers must stop at data_end.
    if (size_t(n) < ask) break;
  }
  close_file(fd);
  // A read that fails leaves no half file on the screen, and is reported
  // like a file that does not open: there is no drive to retry.
  if (failed || got == 0) {
    if (failed && boxes) show_error(v.ui, v.not_found, kNotFoundRow14);
    not_loaded(v, LoadState::not_loaded);
    return;
  }
  v.load = LoadState::loaded;
  v.data_end = got;
  v.loaded_name = v.file_name;
  v.view_top = 0;
  v.last_page_top = head_bytes > 0 ? 0 : find_last_page_top(v);
}
}  // namespace

void load_file(Viewer& v, const std::string& extension, size_t head_bytes) {
  load(v, extension, head_bytes, true);
}

void load_file_quietly(Viewer& v, const std::string& extension) { load(v, extension, 0, false); }

unsigned read_hex(const char* text, size_t size, size_t pos) {
  unsigned value = 0;
  for (size_t i = pos; i < pos + 2 && i < size; ++i) {
    char c = text[i];
    unsigned d;
    if (c >= '0' && c <= '9') d = unsigned(c - '0');
    else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
    else break;
    value = value * 16 + d;
  }
  return value;
}

void read_volume_table(Viewer& v) {
  const char* head = v.text.data();
  size_t size = v.data_end < 1680 ? v.data_end : 1680;
  // A volume name must lie whole within the first 1670 bytes; the digits of its row may run up to
  // ten bytes further.
  size_t limit = size < 1670 ? size : 1670;
  std::string_view view(head, limit);
  auto find_nt = [&](size_t from, size_t to) -> size_t {
    for (size_t n = from; n <= to && n + 1 < size; ++n)
      if (head[n] == 'N' && head[n + 1] == 'T') return n;
    return std::string::npos;
  };
  // The digits three places after an "N", and "/" with a function after them.
  auto read_pair = [&](size_t n, uint8_t* number, uint8_t* function) {
    *number = uint8_t(read_hex(head, size, n + 3));
    // Without a slash the function keeps its value. An end of "INT 14" so keeps the default FF and
    // covers all functions of 14.
    if (n + 5 < size && head[n + 5] == '/') *function = uint8_t(read_hex(head, size, n + 6));
  };
  v.volume_rows = 0;
  for (int i = 0; i < kVolumes; ++i) {
    std::string name = std::string("INTERRUP.") + char('A' + i);
    size_t at = view.find(name);
    if (at == std::string::npos) return;
    // The name takes 10 characters and a separator, so in "INTERRUP.A", tab, "INT 00" the N is 12
    // places on. The window keeps the search from running into a later row.
    size_t first = find_nt(at + 11, at + 19);
    if (first == std::string::npos) return;
    VolumeRow& row = v.volumes[size_t(i)];
    read_pair(first, &row.start_int, &row.start_func);
    // Counted as soon as the start is read: a row without an end keeps the default end and closes
    // the table.
    v.volume_rows = i + 1;
    size_t second = find_nt(first + 9, first + 20);
    if (second == std::string::npos) return;
    read_pair(second, &row.end_int, &row.end_func);
  }
}

// Takes the first row whose end is not below the pair, so the ends must ascend; the starts are not
// consulted. With B ending at 21/5F, 21/60 goes to C.
std::string choose_volume(const Viewer& v, unsigned interrupt, unsigned function) {
  for (int i = 0; i < kVolumes; ++i) {
    const VolumeRow& row = v.volumes[size_t(i)];
    if (row.end_int > interrupt || (row.end_int == interrupt && row.end_func >= function))
      return std::string(1, char('A' + i));
  }
  return "SUM";
}

void draw_file_name(Viewer& v) {
  uint8_t attr = attribute(v.ui, Role::header);
  write_text(v.ui.screen, 3, 2, "", 78, attr);
  if (v.loaded_name.empty()) return;
  std::string name = v.loaded_name;
  // A long path keeps its end, where the file name is.
  if (name.size() > 77) name = name.substr(name.size() - 77);
  // A name of 20 characters starts in column 30, and the longest, 77, in column 2.
  int col = 40 - int(name.size()) / 2;
  if (col < 2) col = 2;
  write_text(v.ui.screen, 3, col, name, int(name.size()) + 1, attr);
}

}  // namespace loomiras
