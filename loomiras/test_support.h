// Fixtures for the viewer's unit tests: a small list in a scratch directory
// and a viewer over it with a fixed clock and a scripted key source.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loomiras/viewer.h"
#include "support/temp_dir.h"

namespace loomiras {

// Lines joined with CR LF after each.
std::string crlf(const std::vector<std::string>& lines);
// A divider line: eight hyphens, category, "-", key, hyphens to `length`.
std::string divider(char category, const std::string& key, size_t length = 45);
// A local time for the clock field.
std::tm make_time(int year, int month, int day, int hour, int minute);

// The standard fixture: volumes A, B and C with the table in A's head, and
// a summary of their entries (the first five lines a heading).
std::string volume_a();
std::string volume_b();
std::string volume_c();
std::string summary();
// Summary line number of the entry whose text `needle` begins with (1-based).
int summary_line(const std::string& needle);

// A file of `size` bytes that takes no room (zeros): for the size limit.
void write_sized(const testing_support::TempDir& dir, const std::string& name, size_t size);

// A list cut as the final releases are, into 18 volumes INTERRUP.A to
// INTERRUP.R with their table in A's head, and its summary: volume k holds
// interrupt k * 0Eh with AH 00 to 02.
void write_release(const testing_support::TempDir& dir);
constexpr int kReleaseVolumes = 18;
// Summary line of volume `volume` (0 for A), function `ah` (0 to 2).
int release_line(int volume, int ah);
std::string release_title(int volume, int ah);

struct Harness {
  testing_support::TempDir dir;
  std::unique_ptr<Viewer> viewer = std::make_unique<Viewer>();
  KeyScript script;

  explicit Harness(bool standard_files = true);
  Viewer& v() { return *viewer; }
  // Starts the program up to the list view (files loaded, main screen
  // drawn); error boxes on the way take keys from `script.keys`.
  void start();
  // Feeds keys to the list view until they run out (then Ctrl-C ends it).
  int view(const std::vector<int>& keys);
  // The screen when the key with index `i` was asked for.
  const Screen& at_key(size_t i) const { return script.screens.at(i); }
  const Screen& screen() const { return viewer->ui.screen; }
  // Text of list-area row 1-20.
  std::string row(int r) const;
};

// Puts `text` into the viewer's buffer as a loaded file viewed from its top.
void put_text(Viewer& v, const std::string& text);

// Keys for typing a text.
std::vector<int> typed(const std::string& text);
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b);

}  // namespace loomiras
