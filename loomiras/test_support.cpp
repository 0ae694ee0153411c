/*
 * Builds the texts, files and scripted viewer that the tests run on. Harness gives a viewer a
 * temporary directory, a fixed time and a key script; start and view then run start_up and
 * list_view on it, and row reads a line of the resulting screen. The volume and summary texts
 * belong together: each entry line of the summary has a divider with the same key in one of the
 * three volumes, so a change on one side needs the other. write_release makes a second, generated
 * set with kReleaseVolumes volumes.
 */
#include "loomiras/test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "loomiras/app.h"
#include "loomiras/list_view.h"
#include "loomiras/page.h"

namespace loomiras {

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The category lands in column 9 and the key starts in column 11, where divider_check reads it.
// `length` pads with hyphens but never cuts a longer line.
std::string divider(char category, const std::string& key, size_t length) {
  std::string d = std::string("--------") + category + "-" + key;
  if (d.size() < length) d.append(length - d.size(), '-');
  return d;
}

std::tm make_time(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  // mktime may adjust other fields as well, so it works on a copy and the weekday alone is taken
  // over.
  std::tm copy = t;
  std::mktime(&copy);  // fills in the day of the week
  t.tm_wday = copy.tm_wday;
  return t;
}

std::string volume_a() {
  std::vector<std::string> filler;
  // The filler brings volume A to 45 lines, so that it does not fit on one page.
  for (int i = 1; i <= 30; ++i) filler.push_back("\tfiller line " + std::to_string(i));
  return crlf({
      "Interrupt List test, volume A",
      "INTERRUP.A\tINT 00 - INT 20",
      "INTERRUP.B\tINT 21/00 - INT 21/FF",
      "INTERRUP.C\tINT 22 - INT FF",
      "",
      divider('-', "00"),
      "INT 00 - CPU-generated - DIVIDE ERROR",
      "Desc:\tgenerated if the divisor of a DIV is zero",
      divider('V', "1000"),
      "INT 10 - VIDEO - SET VIDEO MODE",
      "\tAH = 00h",
      divider('V', "100E"),
      "INT 10 - VIDEO - TELETYPE OUTPUT",
      "\tAH = 0Eh",
      "Note:\tthe DOS console driver writes through this",
  }) + crlf(filler);
}

std::string volume_b() {
  return crlf({
      "Interrupt List test, volume B",
      "",
      divider('D', "2130"),
      "INT 21 - DOS 2+ - GET DOS VERSION",
      "\tAH = 30h",
      divider('D', "214C"),
      "INT 21 - DOS 2+ - \"EXIT\" - TERMINATE WITH RETURN CODE",
      "\tAH = 4Ch",
      "\tAL = return code",
  });
}

// Both INT 33 entries have the same title, so just the keys 3300 and 3301 in their dividers tell
// them apart.
std::string volume_c() {
  return crlf({
      "Interrupt List test, volume C",
      "",
      divider('O', "2F1600"),
      "INT 2F U - WINDOWS - ENHANCED MODE INSTALLATION CHECK",
      "\tAX = 1600h",
      divider('O', "2F1601"),
      "INT 2F UR - WINDOWS - RESERVED",
      "\tAX = 1601h",
      divider('M', "3300"),
      "INT 33 - MOUSE - RESET DRIVER",
      "\tAX = 0000h",
      divider('M', "3301"),
      "INT 33 - MOUSE - RESET DRIVER",
      "\tAX = 0001h",
  });
}

std::string summary() {
  return crlf({
      "Interrupt List summary (test)",
      "",
      " IN AH AL Description",
      " -- -- -- -----------",
      "",
      " 00 -- -- CPU-generated - DIVIDE ERROR",
      " 10 00 -- VIDEO - SET VIDEO MODE",
      " 10 0E -- VIDEO - TELETYPE OUTPUT",
      " 21 30 -- DOS 2+ - GET DOS VERSION",
      " 21 4C -- DOS 2+ - \"EXIT\" - TERMINATE WITH RETURN CODE",
      " 2F 16 00 U> WINDOWS - ENHANCED MODE INSTALLATION CHECK",
      " 2F 16 01 UR> WINDOWS - RESERVED",
      " 33 00 -- MOUSE - RESET DRIVER",
      " 33 01 -- MOUSE - RESET DRIVER",
  });
}

// Number, counted from 1, of the first summary line that begins with `needle`, or 0 when there is
// none: " 21 4C" gives 10.
int summary_line(const std::string& needle) {
  std::string s = summary();
  int line = 1;
  size_t pos = 0;
  while (pos < s.size()) {
    if (s.compare(pos, needle.size(), needle) == 0) return line;
    // The text ends in a line feed, so find succeeds on each round and the last step lands exactly
    // on the text's size, which ends the loop.
    pos = s.find('\n', pos) + 1;
    ++line;
  }
  return 0;
}

void write_sized(const testing_support::TempDir& dir, const std::string& name, size_t size) {
  dir.write(name, "");
  // Growing the empty file this way gives one that reads as NULs, without writing `size` bytes.
  if (truncate(dir.file(name).c_str(), off_t(size)) != 0) ADD_FAILURE() << "cannot size " << name;
}

namespace {
// Two digits are enough up to 255; at 0x0E per volume that covers volume numbers up to 18.
std::string hex2(int n) {
  char buf[3];
  std::snprintf(buf, sizeof buf, "%02X", unsigned(n));
  return buf;
}
}  // namespace

std::string release_title(int volume, int ah) {
  return "INT " + hex2(volume * 0x0E) + " - VOLUME " + char('A' + volume) + " - FUNCTION " +
         hex2(ah);
}

int release_line(int volume, int ah) { return 6 + volume * 3 + ah; }

void write_release(const testing_support::TempDir& dir) {
  std::vector<std::string> table = {"Interrupt List, Release 61", "",
                                    "The list is divided into the following volumes:"};
  std::vector<std::string> sum = {"Summary", "", "", "  INT AH AL  Description", ""};
  for (int k = 0; k < kReleaseVolumes; ++k) {
    std::string end = k + 1 == kReleaseVolumes ? "FF  /" : hex2(k * 0x0E) + "/02  \\";
    table.push_back(std::string("INTERRUP.") + char('A' + k) + "\tINT " + hex2(k * 0x0E) +
                    " through INT " + end);
  }
  for (int k = 0; k < kReleaseVolumes; ++k) {
    std::string letter(1, char('A' + k));
    std::vector<std::string> lines = {"Interrupt List, Release 61, volume " + letter, ""};
    for (int ah = 0; ah < 3; ++ah) {
      lines.push_back(divider('V', hex2(k * 0x0E) + hex2(ah)));
      lines.push_back(release_title(k, ah));
      lines.push_back("\tAH = " + hex2(ah) + "h");
      // substr(9) drops a start such as "INT 0E - ", since the summary line already carries the
      // number in front.
      sum.push_back("V" + hex2(k * 0x0E) + " " + hex2(ah) + " -- " +
                    release_title(k, ah).substr(9));
    }
    std::string text = crlf(lines);
    // Volume A alone opens with the table of volumes, parted from its own text by a blank line.
    if (k == 0) text = crlf(table) + crlf({""}) + text;
    dir.write("INTERRUP." + letter, text);
  }
  dir.write("INTERRUP.SUM", crlf(sum));
}

Harness::Harness(bool standard_files) {
  // Same layout as environment_block makes: each string ends in a NUL. HOME and the current
  // directory name places that should not exist, so files come from the test's own directory.
  viewer->environment = "HOME=/nowhere" + std::string(1, '\0') + "LOOMIRAS=" + dir.path() +
                        std::string(1, '\0');
  viewer->current_directory = "/nonexistent-cwd";
  viewer->ui.now = [] { return make_time(1996, 2, 14, 9, 5); };
  use_script(viewer->ui, script);
  if (standard_files) {
    dir.write("INTERRUP.A", volume_a());
    dir.write("INTERRUP.B", volume_b());
    dir.write("INTERRUP.C", volume_c());
    dir.write("INTERRUP.SUM", summary());
  }
}

// Keeps script.keys, so a test sets them before the call; view replaces them with its argument.
void Harness::start() {
  script.next = 0;
  script.screens.clear();
  start_up(*viewer);
}

int Harness::view(const std::vector<int>& keys) {
  script.keys = keys;
  script.next = 0;
  script.screens.clear();
  viewer->ui.key = 0;
  return list_view(*viewer);
}

// List row 1 is screen row 5.
std::string Harness::row(int r) const { return screen().text(4 + r, 1, 80); }

std::vector<int> typed(const std::string& text) {
  std::vector<int> k;
  // Without the cast a byte above 0x7F could become a negative key code.
  for (char c : text) k.push_back(static_cast<unsigned char>(c));
  return k;
}

// Joins key lists, as in typed("dos") + more keys. Both operand types belong to std, so a caller
// has to be in this namespace or open it for the operator to be found.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void put_text(Viewer& v, const std::string& text) {
  // The buffer gets its full size, with data_end marking where the text stops; `text` must fit
  // into kBufferSize.
  v.text.assign(kBufferSize, '\0');
  std::copy(text.begin(), text.end(), v.text.begin());
  v.data_end = text.size();
  v.load = LoadState::loaded;
  v.view_top = 0;
  // Comes last because it works from the text and data_end set above.
  v.last_page_top = find_last_page_top(v);
}

}  // namespace loomiras
